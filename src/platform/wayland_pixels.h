// The game's window on a Wayland desktop, shown from shared-memory pixels of its own: only the rectangles that
// changed are copied and announced to the compositor, as the X window's shared-memory pixels are on X.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scaler.h"

struct SDL_Window;
struct wl_buffer;
struct wl_display;
struct wl_event_queue;
struct wl_shm;
struct wl_surface;

class WaylandPixels {
 public:
  WaylandPixels() = default;
  WaylandPixels(const WaylandPixels&) = delete;
  WaylandPixels& operator=(const WaylandPixels&) = delete;
  ~WaylandPixels();

  // Takes over showing SDL's Wayland window; false (and nothing held) where the window is not Wayland's or the
  // compositor offers no shared memory.
  bool Open(SDL_Window* window);
  void Close();
  bool IsOpen() const { return shm != nullptr; }

  // Shows `width` x `height` pixels of 32 bits (0xXXRRGGBB), `pitch` bytes a row, as the window's real pixels:
  // the rectangles given, or all of them. False when the compositor still holds both buffers (the caller keeps the
  // rectangles for its next try) or no buffer of that size can be made.
  bool Show(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
            const std::vector<ScaleRect>& changed, bool all);

 private:
  // Two buffers in one shared-memory file: one the compositor shows while the other is filled. Each keeps what
  // changed since it was last shown, to be copied in before it is shown again.
  struct Buffer {
    wl_buffer* buffer = nullptr;
    uint8_t* bits = nullptr;
    bool busy = false;
    bool owedAll = true;
    std::vector<ScaleRect> owed;
  };
  static constexpr int kBuffers = 2;
  static constexpr size_t kMostOwed = 64;  // more changed rectangles than this: the whole picture is copied

  bool MakeBuffers(int32_t width, int32_t height);
  void FreeBuffers();
  int FreeBuffer();

  wl_display* display = nullptr;
  wl_surface* surface = nullptr;
  wl_event_queue* queue = nullptr;  // the buffers' events, apart from SDL's
  wl_shm* shm = nullptr;
  Buffer buffers[kBuffers];
  void* mapped = nullptr;
  size_t mappedSize = 0;
  int32_t bufferWidth = 0, bufferHeight = 0;

  friend struct WaylandListeners;
};
