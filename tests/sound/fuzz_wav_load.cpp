// Fuzz target: any bytes as a sound file, loaded into a player on the headless device and played.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/headless_platform.h"
#include "sound/sound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static HeadlessPlatform platform;
  // The file lives in memory; the player reads it through its path like any other.
  static const int fd = memfd_create("wav", 0);
  static const std::string path = "/proc/self/fd/" + std::to_string(fd);
  if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  for (bool mixing : {true, false}) {
    platform.audio.mixerAvailable = mixing;
    OSound sound;
    sound.OpenOutput(platform.Audio());
    if (sound.LoadEffect(0, path)) {
      sound.PlayEffect(0);
      platform.AdvanceClock(1000);
    }
  }
  platform.audio.starts.clear();
  platform.audio.buffers.clear();
  return 0;
}
