// The scripted desktop for tests: time advances only when the program waits, the window is a byte array.
#include "platform/headless_platform.h"

#include <algorithm>
#include <cstddef>

#include "platform/png_file.h"

// Plays a scripted desktop to the program and keeps what the program does in members a test can
// read. The methods ending in At turn their arguments into events and queue them in one ordered
// map. WaitEvent takes from the front of that map and moves the clock, the modifier bits and the
// pointer along with it, so the queries answer for the event just delivered. Drawing goes into a
// byte array that Resize allocates, so a window must be created before Blit has anywhere to copy
// to.
void HeadlessPlatform::At(uint32_t time, const PlatformEvent& event) {
  At(time, Scripted{event});
}

void HeadlessPlatform::At(uint32_t time, const Scripted& scripted) {
  // The pair compares by time first and by the running number second, which keeps events of equal
  // time in queueing order.
  script.emplace(std::make_pair(time, sequence++), scripted);
}

void HeadlessPlatform::MouseMoveAt(uint32_t time, int32_t x, int32_t y) {
  PlatformEvent e;
  e.kind = PlatformEvent::Kind::MouseMove;
  e.x = x;
  e.y = y;
  At(time, e);
}

void HeadlessPlatform::ClickAt(uint32_t time, int32_t x, int32_t y) {
  PlatformEvent e;
  e.x = x;
  e.y = y;
  e.kind = PlatformEvent::Kind::LeftDown;
  At(time, e);
  // The first call queued its own copy, so the same event can be changed and queued again.
  e.kind = PlatformEvent::Kind::LeftUp;
  At(time, e);
}

void HeadlessPlatform::WheelAt(uint32_t time, int32_t x, int32_t y, int32_t notches) {
  PlatformEvent e;
  e.kind = PlatformEvent::Kind::Wheel;
  e.x = x;
  e.y = y;
  e.value = notches;
  At(time, e);
}

void HeadlessPlatform::KeyAt(uint32_t time, int32_t key, int32_t character) {
  KeyAt(time, key, character, -1);
}

// With modifiers of 0 or more, each queued event carries them as its hold; 0 is a real hold that
// clears the bits for this key, while -1 leaves them alone.
void HeadlessPlatform::KeyAt(uint32_t time, int32_t key, int32_t character, int32_t modifiers) {
  Scripted down{PlatformEvent{}, modifiers};
  down.event.kind = PlatformEvent::Kind::KeyDown;
  down.event.key = key;
  At(time, down);
  // Character 0 is still typed; only a negative value leaves the Char event out.
  if (character >= 0) {
    Scripted c{PlatformEvent{}, modifiers};
    c.event.kind = PlatformEvent::Kind::Char;
    c.event.character = character;
    At(time, c);
  }
  Scripted up = down;
  up.event.kind = PlatformEvent::Kind::KeyUp;
  // Only the last of the key's events lets go, so the Char between press and release still sees
  // the modifiers.
  up.release = modifiers >= 0;
  At(time, up);
}

namespace {

PlatformEvent PadEvent(PlatformEvent::Kind kind, int32_t pad) {
  PlatformEvent e;
  e.kind = kind;
  e.pad = pad;
  return e;
}

}  // namespace

void HeadlessPlatform::CloseAt(uint32_t time) {
  PlatformEvent e;
  e.kind = PlatformEvent::Kind::Close;
  At(time, e);
}

void HeadlessPlatform::CloseAskedAt(uint32_t time) {
  PlatformEvent e;
  e.kind = PlatformEvent::Kind::CloseAsked;
  At(time, e);
}

void HeadlessPlatform::PadAddedAt(uint32_t time, int32_t pad) {
  At(time, PadEvent(PlatformEvent::Kind::PadAdded, pad));
}

void HeadlessPlatform::PadRemovedAt(uint32_t time, int32_t pad) {
  At(time, PadEvent(PlatformEvent::Kind::PadRemoved, pad));
}

void HeadlessPlatform::PadPressAt(uint32_t time, int32_t pad, PadButton button) {
  PadButtonAt(time, pad, button, true);
  PadButtonAt(time, pad, button, false);
}

void HeadlessPlatform::PadButtonAt(uint32_t time, int32_t pad, PadButton button, bool down) {
  PlatformEvent e = PadEvent(down ? PlatformEvent::Kind::PadButtonDown : PlatformEvent::Kind::PadButtonUp, pad);
  e.button = static_cast<int32_t>(button);
  At(time, e);
}

void HeadlessPlatform::PadAxisAt(uint32_t time, int32_t pad, PadAxis axis, int32_t value) {
  PlatformEvent e = PadEvent(PlatformEvent::Kind::PadAxis, pad);
  e.axis = static_cast<int32_t>(axis);
  e.value = value;
  At(time, e);
}

bool HeadlessPlatform::NextEventTime(uint32_t& time) const {
  if (script.empty()) return false;
  time = script.begin()->first.first;
  return true;
}

uint32_t HeadlessPlatform::Pixel(int32_t x, int32_t y) const {
  // Outside the window the answer is 0, the same as for a black pixel.
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const uint8_t* p = &screen[(static_cast<size_t>(y) * width + x) * 3];
  // Blue is stored first, so bytes 0x10, 0x20, 0x30 read back as 0x302010.
  return p[0] | (p[1] << 8) | (p[2] << 16);
}

// The view points into the screen array itself, so it must not be kept across a Resize, which may
// reallocate it.
PixelView HeadlessPlatform::View() {
  return PixelView{screen.data(), width, height, width * 3};
}

bool HeadlessPlatform::SavePng(const std::string& path) const {
  return WritePng(PixelView{const_cast<uint8_t*>(screen.data()), width, height, width * 3}, path);
}

void HeadlessPlatform::Resize(int32_t newWidth, int32_t newHeight) {
  width = newWidth;
  height = newHeight;
  // The old picture is dropped, not scaled or kept in a corner.
  screen.assign(static_cast<size_t>(width) * height * 3, 0);
  for (size_t i = 0; i < screen.size(); i += 3) {
    screen[i] = background & 0xFF;
    screen[i + 1] = (background >> 8) & 0xFF;
    screen[i + 2] = (background >> 16) & 0xFF;
  }
}

bool HeadlessPlatform::CreateWindow(const char*, int32_t newWidth, int32_t newHeight, const WindowStyle& style) {
  if (failCreate) return false;
  // Must be set before Resize, which fills the new picture with it.
  background = style.backgroundColor;
  windowExists = true;
  Resize(newWidth, newHeight);
  return true;
}

void HeadlessPlatform::DestroyWindow() {
  windowExists = false;
  shown = false;
  PlatformEvent quit;
  quit.kind = PlatformEvent::Kind::Quit;
  // Before anything still scripted: the loop ends as soon as it looks.
  script.emplace(std::make_pair(0u, 0u), Scripted{quit});
}

void HeadlessPlatform::ShowWindow() {
  shown = true;
}

void HeadlessPlatform::Present() {
  // Every call is counted, but only the first one copies the picture.
  if (presents++ > 0) return;
  firstPresentWidth = width;
  firstPresentHeight = height;
  firstPresent = screen;
}

void HeadlessPlatform::MoveWindow(int32_t x, int32_t y, int32_t newWidth, int32_t newHeight) {
  // The pointer stays where it is on the desktop, so it moves the other way within the window.
  pointerX -= x - windowX;
  pointerY -= y - windowY;
  // Stored only after the pointer has been shifted by the difference: moving from 100 to 150 turns
  // a pointerX of 30 into -20.
  windowX = x;
  windowY = y;
  // A size that is unchanged or not positive keeps the picture, since Resize would wipe it.
  if (newWidth > 0 && newHeight > 0 && (newWidth != width || newHeight != height)) Resize(newWidth, newHeight);
  shown = true;
}

void HeadlessPlatform::ClientSize(int32_t& w, int32_t& h) {
  w = width;
  h = height;
}

void HeadlessPlatform::Minimize(bool restore) {
  minimized = !restore;
}

bool HeadlessPlatform::IsForeground() {
  return windowExists && foreground && !minimized;
}

void HeadlessPlatform::DesktopSize(int32_t& w, int32_t& h) {
  w = desktopWidth;
  h = desktopHeight;
}

void HeadlessPlatform::PointerPosition(int32_t& x, int32_t& y) {
  x = pointerX;
  y = pointerY;
}

int32_t HeadlessPlatform::ModifierBits() {
  return modifiers;
}

std::string HeadlessPlatform::ClipboardText() {
  return clipboard;
}

void HeadlessPlatform::ReleaseMouse() {
  ++mouseReleases;
}

void HeadlessPlatform::SetPointer(PointerKind kind) {
  if (kind != pointer) ++pointerChanges;
  pointer = kind;
}

void HeadlessPlatform::Blit(const PixelView& pixels, int32_t left, int32_t top, int32_t w, int32_t h,
                            int32_t destX, int32_t destY) {
  // Counted before clipping, so calls that copy nothing count too.
  ++blitCount;
  if (!pixels.bits) return;
  // Cutting off the left part moves the source along: left 5, w 50, destX -10 become left 15, w
  // 40, destX 0.
  if (destX < 0) { left -= destX; w += destX; destX = 0; }
  if (destY < 0) { top -= destY; h += destY; destY = 0; }
  // A destination beyond the right edge makes this negative, which the check below catches.
  w = std::min(w, width - destX);
  h = std::min(h, height - destY);
  if (w <= 0 || h <= 0) return;
  for (int32_t row = 0; row < h; ++row) {
    const uint8_t* from = pixels.bits + static_cast<ptrdiff_t>(top + row) * pixels.rowLength + left * 3;
    std::copy(from, from + w * 3, &screen[(static_cast<size_t>(destY + row) * width + destX) * 3]);
  }
}

bool HeadlessPlatform::WaitEvent(PlatformEvent& event, int32_t timeoutMs) {
  // The last key that held the modifiers has been handled by now.
  if (releaseDue) {
    modifiers = modifiersBefore;
    holding = releaseDue = false;
  }
  // A negative timeout counts as 0. With the clock at 100 and a timeout of 50, an event at 150 is
  // delivered; one at 151 leaves the clock at 150 and returns false.
  uint32_t deadline = clock + static_cast<uint32_t>(std::max(timeoutMs, 0));
  if (script.empty() || script.begin()->first.first > deadline) {
    clock = deadline;
    return false;
  }
  auto first = script.begin();
  // An event can lie behind the clock, after AdvanceClock or for the Quit queued at time 0; the
  // clock must not run backwards then.
  clock = std::max(clock, first->first.first);
  // Copied because erasing the entry destroys it.
  const Scripted scripted = first->second;
  event = scripted.event;
  script.erase(first);
  if (scripted.hold >= 0) {
    // Saved only at the first event of a hold; saving again at the key's release would take the
    // held bits for the earlier ones.
    if (!holding) modifiersBefore = modifiers;
    holding = true;
    modifiers = scripted.hold;
    releaseDue = scripted.release;
  }
  if (event.kind == PlatformEvent::Kind::MouseMove || event.kind == PlatformEvent::Kind::LeftDown ||
      event.kind == PlatformEvent::Kind::LeftUp || event.kind == PlatformEvent::Kind::RightDown ||
      event.kind == PlatformEvent::Kind::RightUp || event.kind == PlatformEvent::Kind::Wheel) {
    pointerX = event.x;
    pointerY = event.y;
  }
  return true;
}

uint32_t HeadlessPlatform::Milliseconds() {
  return clock;
}

LocalDate HeadlessPlatform::Today() {
  return today;
}

void HeadlessPlatform::MessageBox(const char* caption, const char* text) {
  boxes.push_back(Box{caption, text});
}

bool HeadlessPlatform::OpenAddress(const char* address) {
  // A refused address is not recorded.
  if (noOpener) return false;
  openedAddresses.emplace_back(address);
  return true;
}
