// Reads the X resources of the display a window is on (kept apart: Xlib's macros would clash with the game's names).
#include "platform/x11_scale.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/desktop_scale.h"

double X11DesktopScale(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 1;
  // The resources the desktop set on the root window when this display was opened; Xft.dpi is the one every
  // desktop's scale setting writes.
  const char* resources = XResourceManagerString(info.info.x11.display);
  return resources ? XftScale(resources) : 1;
#else
  (void)window;
  return 1;
#endif
}
