// Software game pads through SDL's virtual joysticks, with the common layout SDL maps without a mapping line.
#include "platform/virtual_pad.h"

#include <SDL.h>

#include <algorithm>

namespace {

bool IsTrigger(PadAxis axis) { return axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger; }

// SDL reads a trigger's whole joystick range, -32768 to 32767, as 0 to 32767.
Sint16 RawAxis(PadAxis axis, int32_t value) {
  if (IsTrigger(axis)) return static_cast<Sint16>(std::clamp(value, 0, 32767) * 2 - 32767);
  return static_cast<Sint16>(std::clamp(value, -32768, 32767));
}

}  // namespace

std::unique_ptr<VirtualPad> VirtualPad::Plug(std::string* error, Layout layout) {
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  if (layout == Layout::Common) {
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = static_cast<Uint16>(PadAxis::Count);
    desc.nbuttons = static_cast<Uint16>(PadButton::Count);
    desc.name = "Hexorbia virtual pad";
  } else {
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = 2;
    desc.nbuttons = 4;
    desc.vendor_id = 0x1234;
    desc.product_id = 0x5678;
    desc.name = "Hexorbia odd stick";
  }
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  SDL_Joystick* joystick = device >= 0 ? SDL_JoystickOpen(device) : nullptr;
  if (!joystick) {
    if (error) *error = SDL_GetError();
    if (device >= 0) SDL_JoystickDetachVirtual(device);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    return nullptr;
  }
  std::unique_ptr<VirtualPad> pad(new VirtualPad());
  pad->joystick = joystick;
  pad->instance = SDL_JoystickInstanceID(joystick);
  // A joystick's axes start in the middle, which is a half-pulled trigger.
  if (layout == Layout::Common) {
    pad->Move(PadAxis::LeftTrigger, 0);
    pad->Move(PadAxis::RightTrigger, 0);
  }
  return pad;
}

VirtualPad::~VirtualPad() {
  // SDL_Quit has closed and freed every joystick, ours too, and it may have been started again since; the
  // instance number is never given out twice.
  if (!SDL_WasInit(SDL_INIT_JOYSTICK) || SDL_JoystickFromInstanceID(instance) != joystick) return;
  SDL_JoystickClose(joystick);
  // Device numbers shift as other pads come and go; the instance stays.
  for (int device = 0; device < SDL_NumJoysticks(); ++device) {
    if (SDL_JoystickGetDeviceInstanceID(device) == instance) {
      SDL_JoystickDetachVirtual(device);
      break;
    }
  }
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void VirtualPad::Press(PadButton button, bool down) {
  SDL_JoystickSetVirtualButton(joystick, static_cast<int>(button), down ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualPad::Move(PadAxis axis, int32_t value) {
  SDL_JoystickSetVirtualAxis(joystick, static_cast<int>(axis), RawAxis(axis, value));
}

std::string VirtualPad::Guid() const {
  char text[33];
  SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick), text, sizeof text);
  return text;
}
