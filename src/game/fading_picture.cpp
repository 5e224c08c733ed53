// Counters: digit pictures chosen from a number, faded in and out in 255 ms (half that with calm effects).
#include "game/fading_picture.h"

#include <algorithm>

#include "app/engine.h"
#include "gfx/clip.h"

namespace {
constexpr int32_t kLongestStepMs = 30;
constexpr int32_t kInvisible = 255;
}  // namespace

RFadingPicture::RFadingPicture(OEngine* screen, const OClip* pictures, double x, double y, double z, int32_t step,
                   int32_t count, bool hideLeadingZeros)
    : digit_step(step), hide_leading_zeros(hideLeadingZeros), screen_(screen) {
  pos_x = x;
  pos_y = y;
  pos_z = z;
  digit_count = std::clamp(count, 0, kMaxDigits);
  if (screen_ == nullptr || pictures == nullptr) digit_count = 0;
  for (int32_t i = 0; i < digit_count; ++i) {
    auto* clip = new OClip(pictures);
    clip->x = x + i * step;
    clip->y = y;
    clip->depth = z;
    if (!screen_->AddClip(clip)) {
      // Nothing to show: the counter keeps its value and states but draws nothing.
      delete clip;
      continue;
    }
    digits[i] = clip;
    shown_[i] = !hide_leading_zeros || i == digit_count - 1;
  }
  setDigitFrames();
  applyAlpha();
}

RFadingPicture::~RFadingPicture() {
  for (OClip*& clip : digits) {
    if (clip != nullptr) screen_->RemoveClip(clip);
    clip = nullptr;
  }
}

void RFadingPicture::setPosition(double x, double y, double z) {
  pos_x = x;
  pos_y = y;
  pos_z = z;
  pos_pending = true;
  setValue(value, true);
}

void RFadingPicture::setValue(int32_t v, bool force) {
  if (v == value && !force) return;
  value = v;
  switch (counter_state) {
    case kAppearing:
      counter_state = kReappearing;
      break;
    case kShown:
      alpha = 0;
      applyAlpha();
      counter_state = kReappearing;
      break;
    default:
      // Hidden or fading out: the new value appears at the next showing.
      break;
  }
}

void RFadingPicture::show() {
  if (counter_state == kAppearing || counter_state == kReappearing || counter_state == kShown) return;
  counter_state = kAppearing;
  alpha = kInvisible;
  setDigitFrames();
  if (pos_pending) {
    for (int32_t i = 0; i < digit_count; ++i) {
      if (digits[i] == nullptr) continue;
      digits[i]->x = pos_x + i * digit_step;
      digits[i]->y = pos_y;
      digits[i]->depth = pos_z;
    }
    pos_pending = false;
  }
  applyAlpha();
}

void RFadingPicture::hide() {
  if (counter_state == kHidden || counter_state == kVanishing) return;
  if (counter_state == kShown) {
    alpha = 0;
    applyAlpha();
  }
  counter_state = kVanishing;
}

void RFadingPicture::tick(int32_t ms) {
  ms = std::clamp(ms, 0, kLongestStepMs) * (calm ? 2 : 1);
  switch (counter_state) {
    case kAppearing:
      alpha = std::max(alpha - ms, 0);
      applyAlpha();
      if (alpha == 0) counter_state = kShown;
      break;
    case kVanishing:
    case kReappearing: {
      alpha = std::min(alpha + ms, kInvisible);
      applyAlpha();
      if (alpha < kInvisible) break;
      const bool again = counter_state == kReappearing;
      counter_state = kHidden;
      if (again) show();
      break;
    }
    default:
      break;
  }
}

// An invisible counter is not drawn at all rather than blended away.
void RFadingPicture::applyAlpha() {
  for (int32_t i = 0; i < digit_count; ++i) {
    OClip* clip = digits[i];
    if (clip == nullptr) continue;
    const bool visible = shown_[i] && alpha < kInvisible;
    clip->visible = visible;
    if (visible) clip->SetBlendLevelAll(alpha);
  }
}

void RFadingPicture::setDigitFrames() {
  int32_t rest = value;
  for (int32_t i = digit_count - 1; i >= 0; --i) {
    // A negative value shows its digits without the sign; it never comes from the game.
    const int32_t digit = rest % 10 < 0 ? -(rest % 10) : rest % 10;
    shown_[i] = !hide_leading_zeros || i == digit_count - 1 || rest != 0;
    OClip* clip = digits[i];
    rest /= 10;
    if (clip == nullptr) continue;
    if (clip->subClipCount > 0) {
      clip->SetFrame(0, digit);
    } else {
      clip->SetFrame(digit);
    }
  }
}
