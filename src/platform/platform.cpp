// The process's platform, for the few operations that are called without a window at hand.
#include "platform/platform.h"

namespace {
Platform* active = nullptr;
}

Platform* ActivePlatform() {
  return active;
}

void SetActivePlatform(Platform* platform) {
  active = platform;
}

AudioDevice& Platform::Audio() {
  static SilentAudio silent;
  return silent;
}

bool Platform::SetDragArea(bool (*)(int32_t, int32_t)) {
  return false;
}

void Platform::SetPointer(PointerKind) {}
