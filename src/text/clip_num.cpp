// Digit displays: one copy of the digit file per place, each showing its digit's sub-clip.
#include "text/clip_num.h"

#include <algorithm>
#include <memory>

#include "app/main_window.h"
#include "lang/tr.h"

AClipNum::AClipNum(OEngine* ownerScreen, const std::string& path, int64_t value, int32_t places, double left,
                   double top, int32_t gap, double clipDepth)
    : owner(ownerScreen), digitCount(std::clamp(places, 0, 18)), x(left), y(top), depth(clipDepth), spacing(gap) {
  if (!prototype.Load(path)) {
    ReportError("%s", lang::Fill(lang::Tr("Error: file {file} not found!"), {{"file", path}}).c_str());
    return;
  }
  loaded = true;
  for (int32_t i = 0; i < digitCount; ++i) {
    auto digit = std::make_unique<OClip>(&prototype);
    // A screen that refuses a digit (no picture) is offered no more of them; the refused one is freed here.
    if (!owner || !owner->AddClip(digit.get())) break;
    digits.push_back(digit.release());
    Place(digits.size() - 1);
    digits.back()->SetFrame(0, 0);
  }
  SetValue(value);
}

AClipNum::~AClipNum() {
  while (!digits.empty()) {
    owner->RemoveClip(digits.back());
    digits.pop_back();
  }
  loaded = false;
}

void AClipNum::Place(size_t place) {
  OClip* digit = digits[place];
  digit->x = static_cast<int32_t>(x) + static_cast<double>(place) * (digit->width + spacing);
  digit->y = y;
  digit->depth = depth;
}

void AClipNum::SetValue(int64_t value) {
  int64_t largest = 1;
  for (int32_t i = 0; i < digitCount; ++i) largest *= 10;
  value = std::clamp<int64_t>(value, 0, largest - 1);
  for (size_t i = digits.size(); i-- > 0;) {
    OClip* digit = digits[i];
    digit->CopyFrom(&prototype);
    Place(i);
    digit->stopped = false;
    digit->SetFrame(0, static_cast<int32_t>(value % 10));
    value /= 10;
  }
}
