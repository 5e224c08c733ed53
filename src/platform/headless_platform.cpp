// The scripted desktop for tests: time advances only when the program waits, the window is a byte array.
#include "platform/headless_platform.h"

#include <algorithm>
#include <cstddef>

#include "platform/png_file.h"

void HeadlessPlatform::At(uint32_t time, const PlatformEvent& event) {
  script.emplace(std::make_pair(time, sequence++), event);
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
  e.kind = PlatformEvent::Kind::LeftUp;
  At(time, e);
}

void HeadlessPlatform::KeyAt(uint32_t time, int32_t key, int32_t character) {
  PlatformEvent e;
  e.kind = PlatformEvent::Kind::KeyDown;
  e.key = key;
  At(time, e);
  if (character >= 0) {
    PlatformEvent c;
    c.kind = PlatformEvent::Kind::Char;
    c.character = character;
    At(time, c);
  }
  e.kind = PlatformEvent::Kind::KeyUp;
  At(time, e);
}

void HeadlessPlatform::CloseAt(uint32_t time) {
  PlatformEvent e;
  e.kind = PlatformEvent::Kind::Close;
  At(time, e);
}

bool HeadlessPlatform::NextEventTime(uint32_t& time) const {
  if (script.empty()) return false;
  time = script.begin()->first.first;
  return true;
}

uint32_t HeadlessPlatform::Pixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const uint8_t* p = &screen[(static_cast<size_t>(y) * width + x) * 3];
  return p[0] | (p[1] << 8) | (p[2] << 16);
}

PixelView HeadlessPlatform::View() {
  return PixelView{screen.data(), width, height, width * 3};
}

bool HeadlessPlatform::SavePng(const std::string& path) const {
  return WritePng(PixelView{const_cast<uint8_t*>(screen.data()), width, height, width * 3}, path);
}

void HeadlessPlatform::Resize(int32_t newWidth, int32_t newHeight) {
  width = newWidth;
  height = newHeight;
  screen.assign(static_cast<size_t>(width) * height * 3, 0);
  for (size_t i = 0; i < screen.size(); i += 3) {
    screen[i] = background & 0xFF;
    screen[i + 1] = (background >> 8) & 0xFF;
    screen[i + 2] = (background >> 16) & 0xFF;
  }
}

bool HeadlessPlatform::CreateWindow(const char*, int32_t newWidth, int32_t newHeight, const WindowStyle& style) {
  if (failCreate) return false;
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
  script.emplace(std::make_pair(0u, 0u), quit);
}

void HeadlessPlatform::ShowWindow() {
  shown = true;
}

void HeadlessPlatform::Present() {
  if (presents++ > 0) return;
  firstPresentWidth = width;
  firstPresentHeight = height;
  firstPresent = screen;
}

void HeadlessPlatform::MoveWindow(int32_t x, int32_t y, int32_t newWidth, int32_t newHeight) {
  // The pointer stays where it is on the desktop, so it moves the other way within the window.
  pointerX -= x - windowX;
  pointerY -= y - windowY;
  windowX = x;
  windowY = y;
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

void HeadlessPlatform::Blit(const PixelView& pixels, int32_t left, int32_t top, int32_t w, int32_t h,
                            int32_t destX, int32_t destY) {
  ++blitCount;
  if (!pixels.bits) return;
  if (destX < 0) { left -= destX; w += destX; destX = 0; }
  if (destY < 0) { top -= destY; h += destY; destY = 0; }
  w = std::min(w, width - destX);
  h = std::min(h, height - destY);
  if (w <= 0 || h <= 0) return;
  for (int32_t row = 0; row < h; ++row) {
    const uint8_t* from = pixels.bits + static_cast<ptrdiff_t>(top + row) * pixels.rowLength + left * 3;
    std::copy(from, from + w * 3, &screen[(static_cast<size_t>(destY + row) * width + destX) * 3]);
  }
}

bool HeadlessPlatform::WaitEvent(PlatformEvent& event, int32_t timeoutMs) {
  uint32_t deadline = clock + static_cast<uint32_t>(std::max(timeoutMs, 0));
  if (script.empty() || script.begin()->first.first > deadline) {
    clock = deadline;
    return false;
  }
  auto first = script.begin();
  clock = std::max(clock, first->first.first);
  event = first->second;
  script.erase(first);
  if (event.kind == PlatformEvent::Kind::MouseMove || event.kind == PlatformEvent::Kind::LeftDown ||
      event.kind == PlatformEvent::Kind::LeftUp || event.kind == PlatformEvent::Kind::RightDown ||
      event.kind == PlatformEvent::Kind::RightUp) {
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
  openedAddresses.emplace_back(address);
  return true;
}
