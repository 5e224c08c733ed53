// The real desktop through SDL2: window, changed parts of the picture shown, input translation, clock, message boxes, URLs.
#include "platform/sdl_platform.h"

#include <SDL.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop_scale.h"
#include "platform/files.h"
#include "platform/utf8.h"
#include "platform/x11_scale.h"

namespace {

// SDL key to the virtual-key code the screens expect; 0 for keys the game has no code for.
int32_t VirtualKey(SDL_Keycode key, SDL_Scancode scan) {
  if (scan >= SDL_SCANCODE_KP_1 && scan <= SDL_SCANCODE_KP_9) return vk::Numpad0 + 1 + (scan - SDL_SCANCODE_KP_1);
  switch (scan) {
    case SDL_SCANCODE_KP_0: return vk::Numpad0;
    case SDL_SCANCODE_KP_MULTIPLY: return 106;
    case SDL_SCANCODE_KP_PLUS: return 107;
    case SDL_SCANCODE_KP_MINUS: return 109;
    case SDL_SCANCODE_KP_PERIOD: return 110;
    case SDL_SCANCODE_KP_DIVIDE: return 111;
    case SDL_SCANCODE_KP_ENTER: return vk::Enter;
    default: break;
  }
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return vk::F1 + (key - SDLK_F1);
  switch (key) {
    case SDLK_BACKSPACE: return vk::Backspace;
    case SDLK_TAB: return vk::Tab;
    case SDLK_RETURN: return vk::Enter;
    case SDLK_ESCAPE: return vk::Escape;
    case SDLK_SPACE: return vk::Space;
    case SDLK_PAGEUP: return vk::PageUp;
    case SDLK_PAGEDOWN: return vk::PageDown;
    case SDLK_END: return vk::End;
    case SDLK_HOME: return vk::Home;
    case SDLK_LEFT: return vk::Left;
    case SDLK_UP: return vk::Up;
    case SDLK_RIGHT: return vk::Right;
    case SDLK_DOWN: return vk::Down;
    case SDLK_INSERT: return vk::Insert;
    case SDLK_DELETE: return vk::Delete;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return vk::Shift;
    case SDLK_LCTRL: case SDLK_RCTRL: return vk::Control;
    case SDLK_LALT: case SDLK_RALT: return vk::Alt;
    case SDLK_PAUSE: return 19;
    case SDLK_CAPSLOCK: return 20;
    case SDLK_SEMICOLON: return 186;
    case SDLK_EQUALS: return 187;
    case SDLK_COMMA: return 188;
    case SDLK_MINUS: return 189;
    case SDLK_PERIOD: return 190;
    case SDLK_SLASH: return 191;
    case SDLK_BACKQUOTE: return 192;
    case SDLK_LEFTBRACKET: return 219;
    case SDLK_BACKSLASH: return 220;
    case SDLK_RIGHTBRACKET: return 221;
    case SDLK_QUOTE: return 222;
    default: return 0;
  }
}

// UTF-8 from SDL to the game's 8-bit characters: code points up to 255 map to themselves (Latin-1),
// anything the game cannot show becomes '?'.
std::string EightBit(std::string_view utf8) {
  std::string out;
  for (size_t at = 0; at < utf8.size();) {
    const char32_t c = NextUtf8Character(utf8, &at);
    out += c <= 0xFF ? static_cast<char>(c) : '?';
  }
  return out;
}

// The program SDL starts to open an address (through execlp, so it is looked up on PATH).
constexpr const char* kDesktopOpener = "xdg-open";

bool OnSearchPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "";
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    // An empty entry means the working folder, as for execlp.
    const std::string folder = end > start ? folders.substr(start, end - start) : ".";
    const std::string file = folder + "/" + program;
    if (access(file.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// SDL's game-controller layout is the game's own, button for button and axis for axis.
static_assert(SDL_CONTROLLER_BUTTON_A == static_cast<int>(PadButton::A) &&
              SDL_CONTROLLER_BUTTON_BACK == static_cast<int>(PadButton::Back) &&
              SDL_CONTROLLER_BUTTON_START == static_cast<int>(PadButton::Start) &&
              SDL_CONTROLLER_BUTTON_LEFTSHOULDER == static_cast<int>(PadButton::LeftShoulder) &&
              SDL_CONTROLLER_BUTTON_DPAD_UP == static_cast<int>(PadButton::DpadUp) &&
              SDL_CONTROLLER_BUTTON_DPAD_RIGHT == static_cast<int>(PadButton::DpadRight) &&
              SDL_CONTROLLER_BUTTON_MISC1 == static_cast<int>(PadButton::Count));
static_assert(SDL_CONTROLLER_AXIS_LEFTX == static_cast<int>(PadAxis::LeftX) &&
              SDL_CONTROLLER_AXIS_RIGHTY == static_cast<int>(PadAxis::RightY) &&
              SDL_CONTROLLER_AXIS_TRIGGERLEFT == static_cast<int>(PadAxis::LeftTrigger) &&
              SDL_CONTROLLER_AXIS_MAX == static_cast<int>(PadAxis::Count));

}  // namespace

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
  if (window) DestroyWindow();
  ClosePads();
  for (SDL_Cursor*& cursor : pointers) {
    if (cursor) SDL_FreeCursor(cursor);
    cursor = nullptr;
  }
  if (videoStarted) SDL_Quit();
}

bool SdlPlatform::CreateWindow(const char* title, int32_t width, int32_t height, const WindowStyle& style) {
  if (!videoStarted && !StartVideo()) return false;
  if (OpenWindow(title, width, height, style)) return true;
  // A Wayland desktop whose compositor cannot give SDL a window (or no drawing for it) still runs X programs:
  // the game opens there instead, as it did before it spoke Wayland. A driver the player chose is left alone.
  if (wayland && !std::getenv("SDL_VIDEODRIVER")) {
    std::fprintf(stderr, "Hexorbia: no Wayland window (SDL: %s); trying X11\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      wayland = false;
      if (OpenWindow(title, width, height, style)) return true;
    }
  }
  std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
  return false;
}

bool SdlPlatform::StartVideo() {
  // A game that only waits for the player lets the desktop's screensaver and power saving do their work, and
  // leaves the compositor on: the window is redrawn at a calm pace and often sits beside others.
  SDL_SetHintWithPriority(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0", SDL_HINT_DEFAULT);
  // The desktop's close of the window comes as a window event, which the game answers by asking the player.
  // SDL would follow it with a quit of its own, the same as a termination signal's, which closes at once.
  SDL_SetHintWithPriority(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0", SDL_HINT_OVERRIDE);
  // SDL 2 tries X11 first, which a Wayland desktop serves only through its compatibility layer: scaled there by
  // the compositor a second time, so blurred at 125 % to 200 %. On a Wayland session the game is Wayland's own,
  // and X11 is what it falls back to; SDL_VIDEODRIVER set by the player still decides.
  const char* waylandDisplay = std::getenv("WAYLAND_DISPLAY");
  if (waylandDisplay && *waylandDisplay && !std::getenv("SDL_VIDEODRIVER")) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland,x11");
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return false;
  }
  videoStarted = true;
  StartPads();
  return true;
}

bool SdlPlatform::OpenWindow(const char* title, int32_t width, int32_t height, const WindowStyle& style) {
  const char* driver = SDL_GetCurrentVideoDriver();
  wayland = driver && std::string_view(driver) == "wayland";
  // Every picture is drawn by the program itself, so on X the window needs no graphics driver: the changed parts
  // of the picture go straight into the window's shared-memory pixels. A framebuffer through OpenGL instead costs
  // far more where it is emulated in software (virtual machines, virtual X servers). The
  // SDL_FRAMEBUFFER_ACCELERATION environment variable still chooses otherwise.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  // The window's real pixels, not the size it has in the desktop's coordinates: the picture is enlarged once, by
  // the game, and not again by the compositor.
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
  if (style.noCaption) flags |= SDL_WINDOW_BORDERLESS;
  if (!style.notResizable) flags |= SDL_WINDOW_RESIZABLE;
  // A fixed-size picture takes the desktop's scale, and twice that on a large screen. A resizable window follows
  // its client area instead, so it is never scaled.
  scalable = style.notResizable;
  fullScreen = false;
  factor = 1;
  int32_t areaX, areaY, areaWidth, areaHeight;
  if (scalable) {
    WorkArea(areaX, areaY, areaWidth, areaHeight);
    factor = WindowFactor(1, width, height, areaWidth, areaHeight);
  }
  window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WindowLength(width, factor),
                            WindowLength(height, factor), flags);
  if (!window) return false;
  if (scalable) {
    // An X desktop's scale is known once its display is open (Wayland scales the window's pixels itself).
    const double desktop = wayland ? 1 : X11DesktopScale(window);
    if (desktop != 1) {
      factor = WindowFactor(desktop, width, height, areaWidth, areaHeight);
      SDL_SetWindowSize(window, WindowLength(width, factor), WindowLength(height, factor));
    }
  }
  // SDL's Wayland driver has no window pixels of its own (but through OpenGL, which costs a resting game nothing
  // and a playing one far more than shared memory where there is no graphics card): the window's pixels are ours.
  if (wayland && !waylandPixels.Open(window)) {
    SDL_SetError("the compositor offers no shared memory");
    CloseWindow();
    return false;
  }
  background = style.backgroundColor;
  if (!MakeFrame(width, height)) {
    CloseWindow();
    return false;
  }
  SetIcon();
  return true;
}

void SdlPlatform::WorkArea(int32_t& x, int32_t& y, int32_t& width, int32_t& height) {
  SDL_Rect area{0, 0, frameWidth, frameHeight};
  int display = window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
  if (SDL_GetDisplayUsableBounds(display, &area) != 0 && SDL_GetDisplayBounds(display, &area) != 0) {
    area = SDL_Rect{0, 0, frameWidth, frameHeight};
  }
  x = area.x;
  y = area.y;
  width = area.w;
  height = area.h;
}

// The task switcher and the window list show the game's own icon, drawn with the game data.
void SdlPlatform::SetIcon() {
  const std::string file = FindGameDataFolder(ProgramPath()) + "/icons/hexorbia-64.png";
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return;  // no icon: the desktop shows its own
  image.format = PNG_FORMAT_RGBA;
  if (image.width == 0 || image.height == 0 || image.width > 1024 || image.height > 1024) {
    png_image_free(&image);
    return;
  }
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image.width, image.height, 32,
                                                         image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

bool SdlPlatform::MakeFrame(int32_t width, int32_t height) {
  // The format of the window's own pixels, so that showing a part is a plain copy; the pixels Wayland
  // windows are shown from take this one.
  SDL_Surface* surface = wayland ? nullptr : SDL_GetWindowSurface(window);
  const Uint32 format = surface && surface->format->BytesPerPixel == 4 ? surface->format->format
                                                                        : Uint32{SDL_PIXELFORMAT_RGB888};
  SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
  if (!made) return false;
  if (frame) SDL_FreeSurface(frame);
  frame = made;
  SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
  frameWidth = width;
  frameHeight = height;
  // Until the program draws, the window shows its background colour.
  SDL_FillRect(frame, nullptr, SDL_MapRGB(frame->format, (background >> 16) & 0xFF, (background >> 8) & 0xFF,
                                          background & 0xFF));
  laidOut = nullptr;
  return true;
}

// The window's pixels where they are ours, made again whenever the window's pixel size changes (the full screen,
// another desktop scale).
bool SdlPlatform::MakeCanvas(int32_t width, int32_t height) {
  if (canvas) SDL_FreeSurface(canvas);
  laidOut = nullptr;
  canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  if (!canvas) std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
  return canvas != nullptr;
}

// The window's pixels, laid out again whenever they are new (a new size, the full screen, another desktop scale).
SDL_Surface* SdlPlatform::WindowSurface() {
  if (!window || !frame) return nullptr;
  SDL_Surface* surface = nullptr;
  if (wayland) {
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(window, &width, &height);
    if (width <= 0 || height <= 0) return nullptr;
    if ((!canvas || canvas->w != width || canvas->h != height) && !MakeCanvas(width, height)) return nullptr;
    surface = canvas;
  } else {
    surface = SDL_GetWindowSurface(window);
  }
  if (!surface) return nullptr;
  if (surface != laidOut || surface->w != laidOutWidth || surface->h != laidOutHeight) Layout(surface);
  return surface;
}

// Where the picture goes: at a whole factor where it fits (sharp pixels), else as large as fits, filtered;
// centred, with black bars around it. The bars are drawn here only: the picture's changes never reach them.
void SdlPlatform::Layout(SDL_Surface* surface) {
  laidOut = surface;
  laidOutWidth = surface->w;
  laidOutHeight = surface->h;
  shown = FitPicture(frameWidth, frameHeight, surface->w, surface->h);
  if (scaler.SourceWidth() != frameWidth || scaler.SourceHeight() != frameHeight ||
      scaler.DestWidth() != shown.width || scaler.DestHeight() != shown.height) {
    scaler = Scaler(frameWidth, frameHeight, shown.width, shown.height);
  }
  scaledDirectly = surface->format->format == frame->format->format && surface->format->BytesPerPixel == 4;
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  const SDL_Rect bars[4] = {
      {0, 0, surface->w, shown.y},
      {0, shown.y + shown.height, surface->w, surface->h - shown.y - shown.height},
      {0, shown.y, shown.x, shown.height},
      {shown.x + shown.width, shown.y, surface->w - shown.x - shown.width, shown.height}};
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, black);
  }
  presentAll = true;
  ShowPart(surface, ScaleRect{0, 0, frameWidth, frameHeight});
}

// Scales a changed part of the picture (game pixels) into the window's pixels and notes where, for the next
// present.
void SdlPlatform::ShowPart(SDL_Surface* surface, const ScaleRect& part) {
  if (shown.Empty()) return;
  if (!scaledDirectly) {
    // Pixels of another format than the picture's: SDL converts, the whole picture at a time.
    SDL_Rect to{shown.x, shown.y, shown.width, shown.height};
    if (shown.width == frameWidth && shown.height == frameHeight) {
      SDL_BlitSurface(frame, nullptr, surface, &to);
    } else if (SDL_SoftStretchLinear(frame, nullptr, surface, &to) != 0) {
      SDL_BlitScaled(frame, nullptr, surface, &to);
    }
    presentAll = true;
    return;
  }
  const PixelView32 from{static_cast<uint8_t*>(frame->pixels), frameWidth, frameHeight, frame->pitch};
  const PixelView32 to{static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(shown.y) * surface->pitch +
                           4 * static_cast<ptrdiff_t>(shown.x),
                       shown.width, shown.height, surface->pitch};
  const ScaleRect reached = scaler.Scale(from, part, to);
  if (!reached.Empty() && !presentAll) {
    changed.push_back(ScaleRect{shown.x + reached.x, shown.y + reached.y, reached.width, reached.height});
  }
}

void SdlPlatform::DestroyWindow() {
  if (window && !wayland) {
    // SDL 2.26 may still hold the window as the one to wake its event wait with; destroying the window
    // would then send that wake-up (over a second X connection) to a window that is going away, which X
    // answers with a fatal error. Pushing an event uses up the wake-up while the window is still there,
    // and the pause lets the X server take it before the window goes.
    SDL_Event nudge{};
    nudge.type = SDL_USEREVENT;
    SDL_PushEvent(&nudge);
    SDL_FlushEvent(SDL_USEREVENT);
    SDL_Delay(20);
  }
  CloseWindow();
  PlatformEvent quit;
  quit.kind = PlatformEvent::Kind::Quit;
  pending.push_back(quit);
}

void SdlPlatform::CloseWindow() {
  waylandPixels.Close();
  if (canvas) SDL_FreeSurface(canvas);
  if (frame) SDL_FreeSurface(frame);
  if (window) SDL_DestroyWindow(window);
  canvas = nullptr;
  frame = nullptr;
  window = nullptr;
  laidOut = nullptr;
  shown = ScaleRect{};
  changed.clear();
}

// By the last layout, the picture's pixel a window point shows most of; before the first layout the window is the
// picture at the window's factor. Events come in the window's coordinates, which a scaled desktop gives fewer of
// than the window has pixels.
void SdlPlatform::ToGame(int32_t windowX, int32_t windowY, int32_t& x, int32_t& y) {
  if (shown.Empty()) {
    x = static_cast<int32_t>(std::floor(windowX / factor));
    y = static_cast<int32_t>(std::floor(windowY / factor));
    return;
  }
  if (wayland) {
    int pointsWide = 0, pointsHigh = 0;
    SDL_GetWindowSize(window, &pointsWide, &pointsHigh);
    windowX = PixelOfPoint(windowX, pointsWide, laidOutWidth);
    windowY = PixelOfPoint(windowY, pointsHigh, laidOutHeight);
  }
  x = scaler.SourceX(windowX - shown.x);
  y = scaler.SourceY(windowY - shown.y);
}

namespace {

SDL_HitTestResult DragAreaTest(SDL_Window*, const SDL_Point* area, void* data) {
  return static_cast<SdlPlatform*>(data)->InDragArea(area->x, area->y) ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

}  // namespace

bool SdlPlatform::InDragArea(int32_t windowX, int32_t windowY) {
  if (!dragInside || fullScreen) return false;
  int32_t x, y;
  ToGame(windowX, windowY, x, y);
  return dragInside(x, y);
}

bool SdlPlatform::SetDragArea(bool (*inside)(int32_t x, int32_t y)) {
  if (!window || !inside) return false;
  dragInside = inside;
  return SDL_SetWindowHitTest(window, DragAreaTest, this) == 0;
}

// A missing joystick driver or mapping file costs the pads, never the game. The pads' buttons and sticks reach the
// game only while its window has the focus (SDL's default, which SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS changes):
// a player using the pad in another program must not fire shots or answer questions in a game behind it. The
// mapping files are read once the window shows (LoadPadMappings).
void SdlPlatform::StartPads() {
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
    std::fprintf(stderr, "Hexorbia: game pads cannot be used (SDL: %s)\n", SDL_GetError());
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "Hexorbia: game pads cannot be used (SDL: %s)\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    return;
  }
  padsStarted = true;
}

// The mapping files' lines wait for the first window: however many there are, the game shows itself first. SDL
// takes them a few hundred at a time, so that a termination signal meanwhile (which SDL turns into a quit event at
// its next look at the desktop) ends the game at once instead of after the last line.
void SdlPlatform::LoadPadMappings() {
  mappingsLoaded = true;
  constexpr size_t kLinesAtOnce = 256;
  for (const std::string& file : PadMappingFiles()) {
    std::string lines, problem;
    if (!ReadWholeSmallFile(file, kMaxPadMappingBytes, lines, problem)) {
      std::fprintf(stderr, "Hexorbia: the game pad mappings in %s were not read: %s\n", file.c_str(), problem.c_str());
      continue;
    }
    for (size_t at = 0; at < lines.size();) {
      size_t end = at;
      for (size_t n = 0; n < kLinesAtOnce && end < lines.size(); ++n) {
        end = lines.find('\n', end);
        end = end == std::string::npos ? lines.size() : end + 1;
      }
      SDL_RWops* piece = SDL_RWFromConstMem(lines.data() + at, static_cast<int>(end - at));
      if (!piece || SDL_GameControllerAddMappingsFromRW(piece, 1) < 0) {
        std::fprintf(stderr, "Hexorbia: the game pad mappings in %s were not read (SDL: %s)\n", file.c_str(),
                     SDL_GetError());
        break;
      }
      at = end;
      if (SDL_QuitRequested()) return;
    }
  }
  // The game-controller part announced at its start only the pads it could map then; those that only these lines
  // map are taken now (PlugPad passes over a pad it has).
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (SDL_IsGameController(index)) PlugPad(index);
  }
}

int32_t SdlPlatform::PadSlot(int32_t instance) const {
  for (size_t slot = 0; slot < pads.size(); ++slot) {
    if (pads[slot].controller && pads[slot].instance == instance) return static_cast<int32_t>(slot);
  }
  return -1;
}

// SDL announces every joystick it can map to the common layout as a game controller; the others are not ours.
void SdlPlatform::PlugPad(int32_t deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    const char* name = SDL_GameControllerNameForIndex(deviceIndex);
    std::fprintf(stderr, "Hexorbia: the game pad %s cannot be used (SDL: %s)\n", name ? name : "", SDL_GetError());
    return;
  }
  const int32_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (PadSlot(instance) >= 0) {
    // Announced twice: the second opening only counted another reference.
    SDL_GameControllerClose(controller);
    return;
  }
  size_t slot = 0;
  while (slot < pads.size() && pads[slot].controller) ++slot;
  if (slot == pads.size()) pads.emplace_back();
  pads[slot] = Pad{instance, controller};
  // Pads with player lights show which player they are.
  SDL_GameControllerSetPlayerIndex(controller, static_cast<int>(slot));
  PlatformEvent added;
  added.kind = PlatformEvent::Kind::PadAdded;
  added.pad = static_cast<int32_t>(slot);
  pending.push_back(added);
}

void SdlPlatform::UnplugPad(int32_t instance) {
  const int32_t slot = PadSlot(instance);
  if (slot < 0) return;
  SDL_GameControllerClose(pads[slot].controller);
  pads[slot] = Pad{};
  PlatformEvent removed;
  removed.kind = PlatformEvent::Kind::PadRemoved;
  removed.pad = slot;
  pending.push_back(removed);
}

void SdlPlatform::ClosePads() {
  for (Pad& pad : pads) {
    if (pad.controller) SDL_GameControllerClose(pad.controller);
  }
  pads.clear();
}

void SdlPlatform::ShowWindow() {
  if (!window) return;
  SDL_ShowWindow(window);
  SDL_RaiseWindow(window);
  SDL_SetWindowInputFocus(window);
  presentAll = true;
}

// Positions and sizes are the game's: a position within the work area as DesktopSize gives it.
void SdlPlatform::MoveWindow(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (!window) return;
  if (width > 0 && height > 0) {
    // A Wayland compositor places a window only when it is shown, and keeps its top left corner where it grows:
    // the start-up picture's small window would grow into the game's past the screen's edge. Shown afresh at its
    // new size, the window is placed whole.
    if (wayland && !fullScreen && (width != frameWidth || height != frameHeight) &&
        (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN)) {
      SDL_HideWindow(window);
      presentAll = true;
    }
    // The program draws at the new size right away, before the window manager answers.
    if (width != frameWidth || height != frameHeight) MakeFrame(width, height);
    if (!fullScreen) SDL_SetWindowSize(window, WindowLength(width, factor), WindowLength(height, factor));
  }
  if (!fullScreen) {
    // The window stays inside the work area, clear of panels and docks, as far as it fits.
    int32_t areaX, areaY, areaWidth, areaHeight;
    WorkArea(areaX, areaY, areaWidth, areaHeight);
    int32_t left = areaX + WindowLength(x, factor), top = areaY + WindowLength(y, factor);
    left = std::max(areaX, std::min(left, areaX + areaWidth - WindowLength(frameWidth, factor)));
    top = std::max(areaY, std::min(top, areaY + areaHeight - WindowLength(frameHeight, factor)));
    SDL_SetWindowPosition(window, left, top);
  }
  SDL_ShowWindow(window);
}

void SdlPlatform::ToggleFullScreen() {
  if (!window || !scalable) return;
  fullScreen = !fullScreen;
  // The desktop's own resolution: no mode switch, so leaving is instant and other windows keep their places.
  if (SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    fullScreen = !fullScreen;
    return;
  }
  if (!fullScreen) SDL_SetWindowSize(window, WindowLength(frameWidth, factor), WindowLength(frameHeight, factor));
}

void SdlPlatform::ClientSize(int32_t& width, int32_t& height) {
  width = frameWidth;
  height = frameHeight;
}

void SdlPlatform::Minimize(bool restore) {
  if (!window) return;
  if (restore) {
    SDL_RestoreWindow(window);
  } else {
    SDL_MinimizeWindow(window);
  }
}

bool SdlPlatform::IsForeground() {
  return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

// The work area (the screen less panels and docks) in the game's pixels.
void SdlPlatform::DesktopSize(int32_t& width, int32_t& height) {
  int32_t x, y;
  WorkArea(x, y, width, height);
  width = static_cast<int32_t>(width / factor);
  height = static_cast<int32_t>(height / factor);
}

void SdlPlatform::PointerPosition(int32_t& x, int32_t& y) {
  int gx = 0, gy = 0, wx = 0, wy = 0;
  if (wayland) {
    // Wayland tells a program where the pointer is only over its own windows, in their coordinates.
    SDL_GetMouseState(&gx, &gy);
  } else {
    SDL_GetGlobalMouseState(&gx, &gy);
    if (window) SDL_GetWindowPosition(window, &wx, &wy);
  }
  ToGame(gx - wx, gy - wy, x, y);
}

int32_t SdlPlatform::ModifierBits() {
  SDL_Keymod mod = SDL_GetModState();
  return ((mod & KMOD_SHIFT) ? ModShift : 0) | ((mod & KMOD_CTRL) ? ModCtrl : 0) | ((mod & KMOD_ALT) ? ModAlt : 0);
}

std::string SdlPlatform::ClipboardText() {
  if (!videoStarted || !SDL_HasClipboardText()) return {};
  char* text = SDL_GetClipboardText();
  if (!text) return {};
  std::string result = EightBit(text);
  SDL_free(text);
  return result;
}

// A desktop without these shapes keeps the arrow: the pointer's shape is a hint, never a reason to fail.
void SdlPlatform::SetPointer(PointerKind kind) {
  if (!videoStarted || kind == pointer) return;
  const int32_t index = static_cast<int32_t>(kind);
  if (!pointers[index]) {
    const SDL_SystemCursor shapes[3] = {SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_HAND, SDL_SYSTEM_CURSOR_CROSSHAIR};
    pointers[index] = SDL_CreateSystemCursor(shapes[index]);
  }
  if (!pointers[index]) return;
  SDL_SetCursor(pointers[index]);
  pointer = kind;
}

void SdlPlatform::ReleaseMouse() {
  if (window) SDL_SetWindowGrab(window, SDL_FALSE);
  SDL_CaptureMouse(SDL_FALSE);
}

void SdlPlatform::Blit(const PixelView& pixels, int32_t left, int32_t top, int32_t width, int32_t height,
                       int32_t destX, int32_t destY) {
  if (!frame || !pixels.bits) return;
  // Clip to the window; what falls outside is simply not shown.
  if (destX < 0) { left -= destX; width += destX; destX = 0; }
  if (destY < 0) { top -= destY; height += destY; destY = 0; }
  width = std::min(width, frameWidth - destX);
  height = std::min(height, frameHeight - destY);
  if (width <= 0 || height <= 0) return;
  const uint8_t* first = pixels.bits + static_cast<ptrdiff_t>(top) * pixels.rowLength + left * 3;
  auto* to = static_cast<uint8_t*>(frame->pixels) + static_cast<ptrdiff_t>(destY) * frame->pitch + destX * 4;
  if (frame->format->format == SDL_PIXELFORMAT_RGB888 || frame->format->format == SDL_PIXELFORMAT_ARGB8888) {
    // The common case on every desktop: blue, green, red bytes into 0xAARRGGBB words.
    for (int32_t row = 0; row < height; ++row) {
      const uint8_t* p = first + static_cast<ptrdiff_t>(row) * pixels.rowLength;
      auto* q = reinterpret_cast<uint32_t*>(to + static_cast<ptrdiff_t>(row) * frame->pitch);
      for (int32_t col = 0; col < width; ++col, p += 3) q[col] = 0xFF000000u | p[2] << 16 | p[1] << 8 | p[0];
    }
  } else {
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_BGR24, first, pixels.rowLength, frame->format->format, to,
                      frame->pitch);
  }
  if (SDL_Surface* surface = WindowSurface()) ShowPart(surface, ScaleRect{destX, destY, width, height});
}

void SdlPlatform::Present() {
  if (!window || (!presentAll && changed.empty())) return;
  if (wayland) {
    if (!ShowChanges()) return;
  } else if (presentAll) {
    if (WindowSurface()) SDL_UpdateWindowSurface(window);
  } else {
    std::vector<SDL_Rect> rects;
    rects.reserve(changed.size());
    for (const ScaleRect& a : changed) rects.push_back(SDL_Rect{a.x, a.y, a.width, a.height});
    SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
  }
  presentAll = false;
  changed.clear();
  lastPresent = SDL_GetTicks();
}

// The changed window pixels to the compositor; false (the changes kept for the next present) while it still holds
// every buffer.
bool SdlPlatform::ShowChanges() {
  SDL_Surface* pixels = WindowSurface();
  if (!pixels) return false;
  return waylandPixels.Show(static_cast<const uint8_t*>(pixels->pixels), pixels->w, pixels->h, pixels->pitch, changed,
                            presentAll);
}

void SdlPlatform::Translate(const SDL_Event& e) {
  PlatformEvent out;
  using K = PlatformEvent::Kind;
  switch (e.type) {
    case SDL_QUIT:  // a termination signal (SDL turns SIGTERM and SIGINT into this)
      out.kind = K::Close;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:  // the title bar's close, Alt+F4, the task bar
          out.kind = K::CloseAsked;
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:  // perhaps at another scale: the window's pixels are laid out anew
          presentAll = true;
          out.kind = K::Paint;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // A scaled or full-screen window keeps the game's size; only a resizable one follows the window.
          if (!scalable && (e.window.data1 != frameWidth || e.window.data2 != frameHeight)) {
            MakeFrame(e.window.data1, e.window.data2);
          }
          presentAll = true;
          out.kind = K::Size;
          out.width = frameWidth;
          out.height = frameHeight;
          break;
        default:
          return;
      }
      break;
    case SDL_MOUSEMOTION:
      out.kind = K::MouseMove;
      ToGame(e.motion.x, e.motion.y, out.x, out.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (e.button.button == SDL_BUTTON_LEFT) {
        out.kind = down ? K::LeftDown : K::LeftUp;
      } else if (e.button.button == SDL_BUTTON_RIGHT) {
        out.kind = down ? K::RightDown : K::RightUp;
      } else {
        return;
      }
      ToGame(e.button.x, e.button.y, out.x, out.y);
      break;
    }
    case SDL_MOUSEWHEEL: {
      // Only the vertical turn counts, as the desktop delivers it: a "natural" scroll setting turns the pages the
      // way it scrolls the player's other programs.
      if (e.wheel.y == 0) return;
      out.kind = K::Wheel;
      out.value = e.wheel.y;
      int32_t mouseX = 0, mouseY = 0;
#if SDL_VERSION_ATLEAST(2, 26, 0)
      mouseX = e.wheel.mouseX;
      mouseY = e.wheel.mouseY;
#else
      SDL_GetMouseState(&mouseX, &mouseY);
#endif
      ToGame(mouseX, mouseY, out.x, out.y);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // F11 and Alt+Enter belong to the window: full screen and back. The game never sees them.
      const SDL_Keycode sym = e.key.keysym.sym;
      const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      if (scalable && (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)))) {
        if (e.type == SDL_KEYDOWN && !e.key.repeat) ToggleFullScreen();
        return;
      }
      // Escape leaves the full screen, as in other programs. That press is the window's alone, its repeats and
      // release too: the player asked for the window back, not also for the dialog on show to be cancelled.
      if (sym == SDLK_ESCAPE && (e.type == SDL_KEYDOWN ? fullScreen || escapeHeld : escapeHeld)) {
        if (e.type == SDL_KEYDOWN && fullScreen && !e.key.repeat) ToggleFullScreen();
        escapeHeld = e.type == SDL_KEYDOWN;
        return;
      }
      out.key = VirtualKey(e.key.keysym.sym, e.key.keysym.scancode);
      if (out.key == 0) return;
      out.kind = e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
      pending.push_back(out);
      // These keys type no text in SDL, but the screens expect them as characters too.
      if (e.type == SDL_KEYDOWN && vk::CharacterOf(out.key) >= 0) {
        PlatformEvent ch;
        ch.kind = K::Char;
        ch.character = vk::CharacterOf(out.key);
        pending.push_back(ch);
      }
      return;
    }
    case SDL_CONTROLLERDEVICEADDED:  // `which` is the device index here, the joystick instance everywhere else
      PlugPad(e.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      UnplugPad(e.cdevice.which);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // Buttons beyond the common layout (paddles, a touch pad's click) have no part in the game.
      out.pad = PadSlot(e.cbutton.which);
      if (out.pad < 0 || e.cbutton.button >= static_cast<int32_t>(PadButton::Count)) return;
      out.kind = e.type == SDL_CONTROLLERBUTTONDOWN ? K::PadButtonDown : K::PadButtonUp;
      out.button = e.cbutton.button;
      break;
    case SDL_CONTROLLERAXISMOTION:
      out.pad = PadSlot(e.caxis.which);
      if (out.pad < 0 || e.caxis.axis >= static_cast<int32_t>(PadAxis::Count)) return;
      out.kind = K::PadAxis;
      out.axis = e.caxis.axis;
      out.value = e.caxis.value;
      break;
    case SDL_TEXTINPUT:
      for (char c : EightBit(e.text.text)) {
        PlatformEvent ch;
        ch.kind = K::Char;
        ch.character = static_cast<uint8_t>(c);
        pending.push_back(ch);
      }
      return;
    default:
      return;
  }
  pending.push_back(out);
}

// While a joystick is plugged in, SDL's own wait looks at it every millisecond (a joystick has nothing to wait
// on), which costs a resting game several per cent of a core; a look every kPadLookMs answers as quickly as a
// player can tell, at a quarter of that.
bool SdlPlatform::WaitSdlEvent(SDL_Event& e, int32_t timeoutMs) {
  if (!padsStarted || SDL_NumJoysticks() <= 0) return SDL_WaitEventTimeout(&e, timeoutMs) != 0;
  const uint32_t start = SDL_GetTicks();
  for (;;) {
    if (SDL_PollEvent(&e)) return true;
    const uint32_t spent = SDL_GetTicks() - start;
    if (spent >= static_cast<uint32_t>(timeoutMs)) return false;
    SDL_Delay(std::min(kPadLookMs, static_cast<uint32_t>(timeoutMs) - spent));
  }
}

bool SdlPlatform::WaitEvent(PlatformEvent& event, int32_t timeoutMs) {
  if (pending.empty()) {
    // No screen shows more than about sixty pictures a second: what was drawn since the last one is shown at the
    // next wait that comes after a refresh's time, or at once before a longer sleep.
    if (SDL_GetTicks() - lastPresent >= kPresentIntervalMs || timeoutMs > static_cast<int32_t>(kPresentIntervalMs)) {
      Present();
    }
    if (padsStarted && !mappingsLoaded && window && (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN)) {
      Present();
      LoadPadMappings();
    }
    SDL_Event e;
    if (videoStarted && pending.empty() && WaitSdlEvent(e, std::max(timeoutMs, 0))) {
      Translate(e);
      // Take whatever else is already queued, without waiting again.
      while (pending.empty() && SDL_PollEvent(&e)) Translate(e);
    } else if (!videoStarted && timeoutMs > 0) {
      SDL_Delay(timeoutMs);
    }
  }
  if (pending.empty()) return false;
  event = pending.front();
  pending.pop_front();
  return true;
}

uint32_t SdlPlatform::Milliseconds() {
  return SDL_GetTicks();
}

LocalDate SdlPlatform::Today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return LocalDate{local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

void SdlPlatform::MessageBox(const char* caption, const char* text) {
  // Without a display there is no box; the caller has already printed the text for a terminal. Over the game's
  // window while there is one, so that the desktop shows it there and not somewhere behind it.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, window);
}

bool SdlPlatform::OpenAddress(const char* address) {
  // SDL starts the desktop's opener (xdg-open) directly with the address as one argument; no shell sees it.
  // It cannot tell when the opener is missing, so that is looked up first.
  if (!OnSearchPath(kDesktopOpener)) {
    std::fprintf(stderr, "Hexorbia: cannot open %s: the desktop's opener %s is not installed\n", address,
                 kDesktopOpener);
    return false;
  }
  return SDL_OpenURL(address) == 0;
}
