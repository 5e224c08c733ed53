// Window size on scaled desktops and the mapping of window points to pixels.
#include "platform/desktop_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>

// Turns the desktop's announced dpi into a scale, picks the window's factor from that scale and
// the room available, and maps window points to pixels. Nothing is kept between calls.
// WindowFactor tests the fit through WindowLength, so the test rounds exactly as the final window
// length does.
double XftScale(std::string_view resources) {
  constexpr std::string_view kName = "Xft.dpi:";
  size_t at = 0;
  while (at < resources.size()) {
    size_t end = resources.find('\n', at);
    if (end == std::string_view::npos) end = resources.size();
    std::string_view line = resources.substr(at, end - at);
    at = end + 1;
    if (!line.starts_with(kName)) continue;
    line.remove_prefix(kName.size());
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    double dpi = 0;
    const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), dpi);
    if (error != std::errc{} || !std::isfinite(dpi) || dpi <= 0) return 1;
    // Working in quarters, 120 dpi gives 5 and so 1.25, while 100 dpi gives 4.17, rounds to 4 and
    // yields 1.
    return std::clamp(std::round(dpi / 96 * 4) / 4, 1.0, 4.0);
  }
  return 1;
}

int32_t WindowLength(int32_t gameLength, double factor) {
  return static_cast<int32_t>(std::lround(gameLength * factor));
}

double WindowFactor(double desktopScale, int32_t gameWidth, int32_t gameHeight, int32_t areaWidth,
                    int32_t areaHeight) {
  const double doubled = 2 * desktopScale;
  if (WindowLength(gameWidth, doubled) <= areaWidth && WindowLength(gameHeight, doubled) <= areaHeight) {
    return doubled;
  }
  return desktopScale;
}

int32_t PixelOfPoint(int32_t point, int32_t points, int32_t pixels) {
  if (points <= 0 || pixels <= 0 || points == pixels) return point;
  // floor((point + 1/2) * pixels / points), exact in whole numbers and rounding down for points left of the window.
  const int64_t twice = (2 * static_cast<int64_t>(point) + 1) * pixels;
  const int64_t over = 2 * static_cast<int64_t>(points);
  // Division truncates towards zero, so negative values are rounded up in size first: point -1
  // with 100 points on 150 pixels gives -150 over 200, hence -1 and not 0.
  return static_cast<int32_t>(twice >= 0 ? twice / over : -((-twice + over - 1) / over));
}
