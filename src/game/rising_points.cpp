// Rising points: a few figure clips per label, moved up and faded out over the label's short life.
#include "game/rising_points.h"

#include <algorithm>

#include "app/engine.h"
#include "gfx/clip.h"
#include "screens/layout.h"

namespace {
constexpr double kRisingDepth = -13;  // over the spheres, the sparkles and the flashes of a refused press
constexpr int32_t kPlusFrame = 10, kTimesFrame = 11;
constexpr int32_t kInvisible = 255;
constexpr size_t kMostLabels = 8;
}  // namespace

RRisingPoints::RRisingPoints(OEngine* screen, const OClip* figures) : screen_(screen), pictures_(figures) {}

RRisingPoints::~RRisingPoints() { clear(); }

void RRisingPoints::rise(const std::string& label, double x, double y) {
  if (screen_ == nullptr || pictures_ == nullptr || pictures_->frameCount < kTimesFrame + 1) return;
  // A chain of moves faster than the labels fade keeps only the newest few.
  if (labels_.size() >= kMostLabels) {
    remove(labels_.front());
    labels_.erase(labels_.begin());
  }
  Label shown;
  shown.text = label;
  const int32_t width = static_cast<int32_t>(label.size() - 1) * layout::kRisingFigureStep + layout::kRisingFigureWidth;
  shown.left = x - width / 2.0;
  shown.top = y - layout::kRisingFigureHeight / 2.0;
  for (const char c : label) {
    const int32_t frame = c == '+' ? kPlusFrame : c == 'x' ? kTimesFrame : c >= '0' && c <= '9' ? c - '0' : -1;
    if (frame < 0) continue;
    auto* clip = new OClip(pictures_);
    clip->SetFrame(frame);
    clip->depth = kRisingDepth;
    if (!screen_->AddClip(clip)) {
      delete clip;
      continue;
    }
    shown.figures.push_back(clip);
  }
  place(shown);
  labels_.push_back(std::move(shown));
  screen_->SortClips();
}

void RRisingPoints::tick(int32_t ms) {
  for (Label& label : labels_) {
    label.age += std::max(ms, 0);
    if (label.age < kLifeMs) place(label);
  }
  const auto gone = std::remove_if(labels_.begin(), labels_.end(), [&](Label& label) {
    if (label.age < kLifeMs) return false;
    remove(label);
    return true;
  });
  labels_.erase(gone, labels_.end());
}

void RRisingPoints::clear() {
  for (Label& label : labels_) remove(label);
  labels_.clear();
}

double RRisingPoints::topOf(int32_t i) const {
  const Label& label = labels_[static_cast<size_t>(i)];
  return label.figures.empty() ? label.top : label.figures.front()->y;
}

// Quick to rise at first, slowing towards its height; opaque until it starts to fade.
void RRisingPoints::place(Label& label) {
  const double t = static_cast<double>(std::min(label.age, kLifeMs)) / kLifeMs;
  const double lift = kRise * (1 - (1 - t) * (1 - t));
  const int32_t fade =
      label.age <= kFadeFromMs ? 0 : kInvisible * (label.age - kFadeFromMs) / (kLifeMs - kFadeFromMs);
  for (size_t i = 0; i < label.figures.size(); ++i) {
    OClip* clip = label.figures[i];
    clip->x = label.left + static_cast<double>(i) * layout::kRisingFigureStep;
    clip->y = label.top - lift;
    clip->visible = fade < kInvisible;
    if (clip->visible) clip->SetBlendLevelAll(std::min(fade, kInvisible));
  }
}

void RRisingPoints::remove(Label& label) {
  for (OClip* clip : label.figures) screen_->RemoveClip(clip);
  label.figures.clear();
}
