// A whole number shown as a row of digit pictures, one clip per place, leading zeros included.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/engine.h"
#include "gfx/clip.h"

class AClipNum {
 public:
  // Loads the digit file (sub-clip d shows digit d) and adds one digit clip per place to the owner screen.
  // A digit file that cannot be loaded is reported to the player ("Error: file %s not found!") and leaves the
  // number without digits and not Loaded(): what to do about it is the owner's to decide.
  AClipNum(OEngine* owner, const std::string& path, int64_t value, int32_t digitCount, double x, double y,
           int32_t spacing, double depth);
  virtual ~AClipNum();
  AClipNum(const AClipNum&) = delete;
  AClipNum& operator=(const AClipNum&) = delete;

  // Shows the value, clamped to what the places can show (0 .. 99..9); every place goes back to its own spot.
  void SetValue(int64_t value);

  const std::vector<OClip*>& Digits() const { return digits; }
  bool Loaded() const { return loaded; }

 private:
  void Place(size_t place);

  OEngine* owner;
  OClip prototype;
  bool loaded = false;
  std::vector<OClip*> digits;  // left to right; owned by the owner screen
  int32_t digitCount;
  double x, y, depth;
  int32_t spacing;
};
