// The real desktop through SDL2: window, texture blits, input translation, clock, message boxes, URLs.
#include "platform/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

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
std::string EightBit(const char* utf8) {
  std::string out;
  const auto* s = reinterpret_cast<const unsigned char*>(utf8);
  while (*s) {
    uint32_t c = *s;
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
      ++s;
      out += '?';
      continue;
    }
    c &= extra == 0 ? 0x7F : (0x3F >> extra);
    ++s;
    for (int i = 0; i < extra; ++i) {
      if ((*s & 0xC0) != 0x80) break;
      c = (c << 6) | (*s++ & 0x3F);
    }
    out += c <= 0xFF ? static_cast<char>(c) : '?';
  }
  return out;
}

}  // namespace

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
  if (window) DestroyWindow();
  if (videoStarted) SDL_Quit();
}

bool SdlPlatform::CreateWindow(const char* title, int32_t width, int32_t height, const WindowStyle& style) {
  if (!videoStarted) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
      return false;
    }
    videoStarted = true;
  }
  // Every picture is drawn by the program itself, so the window needs no graphics driver: one copy of the
  // texture into shared memory per frame. Going through OpenGL instead costs far more where it is emulated
  // in software (virtual machines, virtual X servers). The SDL_RENDER_DRIVER and
  // SDL_FRAMEBUFFER_ACCELERATION environment variables still choose otherwise.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (style.noCaption) flags |= SDL_WINDOW_BORDERLESS;
  if (!style.notResizable) flags |= SDL_WINDOW_RESIZABLE;
  window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, flags);
  if (window) renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  background = style.backgroundColour;
  if (!renderer || !MakeTexture(width, height)) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    DestroyWindow();
    pending.clear();
    return false;
  }
  return true;
}

bool SdlPlatform::MakeTexture(int32_t width, int32_t height) {
  if (texture) SDL_DestroyTexture(texture);
  texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_BGR24, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!texture) return false;
  textureWidth = width;
  textureHeight = height;
  // Until the program draws, the window shows its background colour.
  void* bits;
  int pitch;
  if (SDL_LockTexture(texture, nullptr, &bits, &pitch) == 0) {
    for (int32_t row = 0; row < height; ++row) {
      auto* p = static_cast<uint8_t*>(bits) + row * pitch;
      for (int32_t col = 0; col < width; ++col, p += 3) {
        p[0] = background & 0xFF;
        p[1] = (background >> 8) & 0xFF;
        p[2] = (background >> 16) & 0xFF;
      }
    }
    SDL_UnlockTexture(texture);
  }
  presentPending = true;
  return true;
}

void SdlPlatform::DestroyWindow() {
  if (window) {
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
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  texture = nullptr;
  renderer = nullptr;
  window = nullptr;
  PlatformEvent quit;
  quit.kind = PlatformEvent::Kind::Quit;
  pending.push_back(quit);
}

namespace {

SDL_HitTestResult DragAreaTest(SDL_Window*, const SDL_Point* area, void* data) {
  auto inside = reinterpret_cast<bool (*)(int32_t, int32_t)>(data);
  return inside(area->x, area->y) ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

}  // namespace

bool SdlPlatform::SetDragArea(bool (*inside)(int32_t x, int32_t y)) {
  if (!window || !inside) return false;
  return SDL_SetWindowHitTest(window, DragAreaTest, reinterpret_cast<void*>(inside)) == 0;
}

void SdlPlatform::ShowWindow() {
  if (!window) return;
  SDL_ShowWindow(window);
  SDL_RaiseWindow(window);
  SDL_SetWindowInputFocus(window);
  presentPending = true;
}

void SdlPlatform::MoveWindow(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (!window) return;
  if (width > 0 && height > 0) {
    SDL_SetWindowSize(window, width, height);
    // The program draws at the new size right away, before the window manager answers.
    MakeTexture(width, height);
  }
  SDL_SetWindowPosition(window, x, y);
  SDL_ShowWindow(window);
}

void SdlPlatform::ClientSize(int32_t& width, int32_t& height) {
  width = textureWidth;
  height = textureHeight;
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

void SdlPlatform::DesktopSize(int32_t& width, int32_t& height) {
  SDL_DisplayMode mode;
  int display = window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
  if (SDL_GetDesktopDisplayMode(display, &mode) == 0) {
    width = mode.w;
    height = mode.h;
  } else {
    width = textureWidth;
    height = textureHeight;
  }
}

void SdlPlatform::PointerPosition(int32_t& x, int32_t& y) {
  int gx = 0, gy = 0, wx = 0, wy = 0;
  SDL_GetGlobalMouseState(&gx, &gy);
  if (window) SDL_GetWindowPosition(window, &wx, &wy);
  x = gx - wx;
  y = gy - wy;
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

void SdlPlatform::ReleaseMouse() {
  if (window) SDL_SetWindowGrab(window, SDL_FALSE);
  SDL_CaptureMouse(SDL_FALSE);
}

void SdlPlatform::Blit(const PixelView& pixels, int32_t left, int32_t top, int32_t width, int32_t height,
                       int32_t destX, int32_t destY) {
  if (!texture || !pixels.bits) return;
  // Clip to the window; what falls outside is simply not shown.
  if (destX < 0) { left -= destX; width += destX; destX = 0; }
  if (destY < 0) { top -= destY; height += destY; destY = 0; }
  width = std::min(width, textureWidth - destX);
  height = std::min(height, textureHeight - destY);
  if (width <= 0 || height <= 0) return;
  SDL_Rect rect{destX, destY, width, height};
  const uint8_t* first = pixels.bits + static_cast<ptrdiff_t>(top) * pixels.rowLength + left * 3;
  SDL_UpdateTexture(texture, &rect, first, pixels.rowLength);
  presentPending = true;
}

void SdlPlatform::Present() {
  if (!presentPending || !renderer || !texture) return;
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  presentPending = false;
}

void SdlPlatform::Translate(const SDL_Event& e) {
  PlatformEvent out;
  using K = PlatformEvent::Kind;
  switch (e.type) {
    case SDL_QUIT:  // the window manager's close or a termination signal (SDL turns SIGTERM/SIGINT into this)
      out.kind = K::Close;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          out.kind = K::Close;
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
          presentPending = true;
          out.kind = K::Paint;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (e.window.data1 != textureWidth || e.window.data2 != textureHeight) {
            MakeTexture(e.window.data1, e.window.data2);
          }
          out.kind = K::Size;
          out.width = e.window.data1;
          out.height = e.window.data2;
          break;
        default:
          return;
      }
      break;
    case SDL_MOUSEMOTION:
      out.kind = K::MouseMove;
      out.x = e.motion.x;
      out.y = e.motion.y;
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
      out.x = e.button.x;
      out.y = e.button.y;
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      out.key = VirtualKey(e.key.keysym.sym, e.key.keysym.scancode);
      if (out.key == 0) return;
      out.kind = e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
      pending.push_back(out);
      // These keys type no text in SDL, but the screens expect them as characters too.
      if (e.type == SDL_KEYDOWN && (out.key == vk::Backspace || out.key == vk::Tab || out.key == vk::Enter ||
                                    out.key == vk::Escape)) {
        PlatformEvent ch;
        ch.kind = K::Char;
        ch.character = out.key;
        pending.push_back(ch);
      }
      return;
    }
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

bool SdlPlatform::WaitEvent(PlatformEvent& event, int32_t timeoutMs) {
  if (pending.empty()) {
    Present();
    SDL_Event e;
    if (videoStarted && SDL_WaitEventTimeout(&e, std::max(timeoutMs, 0))) {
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
  // Without a display there is no box; the caller has already printed the text for a terminal.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, nullptr);
}

bool SdlPlatform::OpenAddress(const char* address) {
  // SDL starts the desktop's opener (xdg-open) directly with the address as one argument; no shell sees it.
  return SDL_OpenURL(address) == 0;
}
