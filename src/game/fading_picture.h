// A small number or picture on the game screen that fades in and out: scores, attempts, markers, sparkles.
#pragma once

#include <cstdint>

class OClip;
class OEngine;

class RFadingPicture {
 public:
  enum State : int32_t { kHidden = 0, kAppearing = 1, kVanishing = 2, kReappearing = 3, kShown = 4 };
  static constexpr int32_t kMaxDigits = 10;

  // count copies of the pictures (one per digit position, step pixels apart) are added to the screen, invisible.
  // Pictures with sub-clips show digit d as sub-clip d, others as frame d. With hide_leading_zeros, positions
  // left of the number's first digit stay hidden.
  RFadingPicture(OEngine* screen, const OClip* pictures, double x, double y, double z, int32_t step, int32_t count,
           bool hide_leading_zeros);
  // Takes the pictures off the screen.
  ~RFadingPicture();
  RFadingPicture(const RFadingPicture&) = delete;
  RFadingPicture& operator=(const RFadingPicture&) = delete;

  // Takes effect at the next showing, which happens at once.
  void setPosition(double x, double y, double z);
  // A new value fades the old one out and the new one in; an equal one changes nothing unless forced.
  void setValue(int32_t v, bool force = false);
  void show();
  void hide();
  bool isIdle() const { return counter_state == kHidden || counter_state == kShown; }
  int32_t getValue() const { return value; }
  void tick(int32_t ms);

  // The digit positions that are drawn at all (leading zeros hidden), read by tests.
  bool digitShown(int32_t i) const { return shown_[i]; }

  // Calm effects: every fade takes half as long.
  bool calm = false;
  int32_t counter_state = kHidden;
  OClip* digits[kMaxDigits]{};
  int32_t digit_count = 0;
  int32_t digit_step = 0;
  int32_t value = 0;
  int32_t alpha = 255;
  double pos_x = 0, pos_y = 0, pos_z = 0;
  bool pos_pending = false;
  bool hide_leading_zeros = false;

 private:
  void applyAlpha();
  void setDigitFrames();

  OEngine* screen_;
  bool shown_[kMaxDigits]{};
};
