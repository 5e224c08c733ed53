// Game pads made in software through SDL's virtual joysticks: tests plug them in, press their buttons and move
// their sticks as a player would, and SdlPlatform sees them as any other pad, with no hardware.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.h"

struct _SDL_Joystick;

class VirtualPad {
 public:
  enum class Layout {
    Common,    // all fifteen buttons and six axes in SDL's order: SDL maps it as a game controller by itself
    Unmapped,  // four buttons and two axes of an unknown maker: a joystick no mapping line names
  };
  // Plugs in a pad. Null, with SDL's reason in `error`, where SDL has no virtual joysticks. Its events reach the
  // program without the window's focus (a test's window has none to give), for every pad from then on.
  static std::unique_ptr<VirtualPad> Plug(std::string* error = nullptr, Layout layout = Layout::Common);
  // Unplugs the pad. After SDL_Quit (the platform gone) there is nothing left to unplug.
  ~VirtualPad();
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  // Take effect at SDL's next look at its joysticks, which every wait for events makes: a button pressed and
  // released before that is never seen.
  void Press(PadButton button, bool down);
  // The game's scale: sticks -32768 (left, up) to 32767, triggers 0 (at rest) to 32767. An unmapped pad's raw
  // buttons and axes go by the same numbers.
  void Move(PadAxis axis, int32_t value);
  // SDL's name for this kind of pad, as the mapping lines begin.
  std::string Guid() const;

 private:
  VirtualPad() = default;
  _SDL_Joystick* joystick = nullptr;
  int32_t instance = -1;
};
