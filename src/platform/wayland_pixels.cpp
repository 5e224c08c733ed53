// Shared-memory pixels for SDL's Wayland window: two buffers, filled only where the picture changed.
#include "platform/wayland_pixels.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <climits>
#include <cstring>

// The compositor's answers, as the C callbacks Wayland calls.
struct WaylandListeners {
  static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* self = static_cast<WaylandPixels*>(data);
    if (!self->shm && std::strcmp(interface, wl_shm_interface.name) == 0) {
      self->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    }
  }
  static void GlobalRemove(void*, wl_registry*, uint32_t) {}
  // The compositor has let go of a buffer: it may be filled again.
  static void Release(void* data, wl_buffer*) { static_cast<WaylandPixels::Buffer*>(data)->busy = false; }
};

namespace {

const wl_registry_listener kRegistryListener{WaylandListeners::Global, WaylandListeners::GlobalRemove};
const wl_buffer_listener kBufferListener{WaylandListeners::Release};

}  // namespace

WaylandPixels::~WaylandPixels() {
  Close();
}

bool WaylandPixels::Open(SDL_Window* window) {
  Close();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return false;
  display = info.info.wl.display;
  surface = info.info.wl.surface;
  if (!display || !surface) return false;
  // The buffers' events go to a queue of our own, which SDL never dispatches and we dispatch only here; SDL still
  // reads them from the connection with its own.
  queue = wl_display_create_queue(display);
  auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), queue);
  wl_registry* registry = wl_display_get_registry(wrapped);
  wl_proxy_wrapper_destroy(wrapped);
  wl_registry_add_listener(registry, &kRegistryListener, this);
  wl_display_roundtrip_queue(display, queue);
  wl_registry_destroy(registry);
  if (!shm) {
    Close();
    return false;
  }
  return true;
}

void WaylandPixels::Close() {
  FreeBuffers();
  if (shm) wl_shm_destroy(shm);
  if (queue) wl_event_queue_destroy(queue);
  shm = nullptr;
  queue = nullptr;
  display = nullptr;
  surface = nullptr;
}

bool WaylandPixels::MakeBuffers(int32_t width, int32_t height) {
  FreeBuffers();
  const int32_t stride = 4 * width;
  const size_t one = static_cast<size_t>(stride) * height;
  const size_t size = one * kBuffers;
  if (width <= 0 || height <= 0 || size > INT32_MAX) return false;
  const int file = memfd_create("hexorbia-window", MFD_CLOEXEC);
  if (file < 0) return false;
  void* bits = ftruncate(file, static_cast<off_t>(size)) == 0
                   ? mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0)
                   : MAP_FAILED;
  if (bits == MAP_FAILED) {
    close(file);
    return false;
  }
  mapped = bits;
  mappedSize = size;
  wl_shm_pool* pool = wl_shm_create_pool(shm, file, static_cast<int32_t>(size));
  for (int i = 0; i < kBuffers; ++i) {
    Buffer& b = buffers[i];
    b.buffer = wl_shm_pool_create_buffer(pool, static_cast<int32_t>(i * one), width, height, stride,
                                         WL_SHM_FORMAT_XRGB8888);
    wl_buffer_add_listener(b.buffer, &kBufferListener, &b);
    b.bits = static_cast<uint8_t*>(mapped) + i * one;
    b.busy = false;
    b.owedAll = true;
    b.owed.clear();
  }
  wl_shm_pool_destroy(pool);
  close(file);
  bufferWidth = width;
  bufferHeight = height;
  return true;
}

void WaylandPixels::FreeBuffers() {
  for (Buffer& b : buffers) {
    if (b.buffer) wl_buffer_destroy(b.buffer);
    b = Buffer{};
  }
  if (mapped) munmap(mapped, mappedSize);
  mapped = nullptr;
  mappedSize = 0;
  bufferWidth = bufferHeight = 0;
}

int WaylandPixels::FreeBuffer() {
  for (int pass = 0; pass < 2; ++pass) {
    wl_display_dispatch_queue_pending(display, queue);
    for (int i = 0; i < kBuffers; ++i) {
      if (!buffers[i].busy) return i;
    }
    // Both still held: the compositor answers a round trip once it has taken in what was sent before.
    if (pass == 0 && wl_display_roundtrip_queue(display, queue) < 0) break;
  }
  return -1;
}

bool WaylandPixels::Show(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                         const std::vector<ScaleRect>& changed, bool all) {
  if (!shm) return false;
  if ((width != bufferWidth || height != bufferHeight) && !MakeBuffers(width, height)) return false;
  const int index = FreeBuffer();
  if (index < 0) return false;
  // What changed now is owed to every buffer; the one shown now takes all it is owed.
  for (Buffer& b : buffers) {
    if (b.owedAll) continue;
    if (all || b.owed.size() + changed.size() > kMostOwed) {
      b.owedAll = true;
      b.owed.clear();
    } else {
      b.owed.insert(b.owed.end(), changed.begin(), changed.end());
    }
  }
  Buffer& b = buffers[index];
  const auto copy = [&](ScaleRect r) {
    r.width = std::min(r.x + r.width, width) - std::max(r.x, 0);
    r.height = std::min(r.y + r.height, height) - std::max(r.y, 0);
    r.x = std::max(r.x, 0);
    r.y = std::max(r.y, 0);
    if (r.width <= 0 || r.height <= 0) return;
    for (int32_t row = r.y; row < r.y + r.height; ++row) {
      std::memcpy(b.bits + static_cast<size_t>(row) * 4 * width + 4 * static_cast<size_t>(r.x),
                  pixels + static_cast<ptrdiff_t>(row) * pitch + 4 * r.x, 4 * static_cast<size_t>(r.width));
    }
  };
  if (b.owedAll) {
    copy(ScaleRect{0, 0, width, height});
  } else {
    for (const ScaleRect& r : b.owed) copy(r);
  }
  b.owedAll = false;
  b.owed.clear();
  b.busy = true;
  wl_surface_attach(surface, b.buffer, 0, 0);
  // Only the changed rectangles are composited again. Compositors older than buffer damage hear of it all.
  const bool bufferDamage = wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface)) >=
                            WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION;
  if (all || !bufferDamage) {
    wl_surface_damage(surface, 0, 0, INT32_MAX, INT32_MAX);
  } else {
    for (const ScaleRect& r : changed) wl_surface_damage_buffer(surface, r.x, r.y, r.width, r.height);
  }
  wl_surface_commit(surface);
  wl_display_flush(display);
  return true;
}
