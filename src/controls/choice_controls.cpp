// Radio groups and stepped bars: building their boxes, and the rule each applies to a click.
#include "controls/choice_controls.h"

#include <algorithm>
#include <memory>

#include "controls/choice_geometry.h"

using choice_geometry::kCellOverlap;

ACheckBoxSet::~ACheckBoxSet() { RemoveBoxes(); }

void ACheckBoxSet::RemoveBoxes() {
  for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) {
    // A box the screen keeps alive until its turn is over no longer belongs to this set.
    (*it)->focusGroup = nullptr;
    screen->RemoveControl(*it);
  }
  // Emptying the list lets this run twice: ~AProgressBar calls it first, and the base destructor
  // then finds nothing left.
  boxes.clear();
}

OClipControl* ACheckBoxSet::Member(int32_t index) const {
  return index >= 0 && index < Count() ? boxes[static_cast<size_t>(index)] : nullptr;
}

// Box 0 needs no test, since 0 is also the answer when nothing is checked. A bar with cells 0 to 2
// checked is entered at 2. An empty set gives 0 too, for which Member returns null.
int32_t ACheckBoxSet::Entry() const {
  for (int32_t i = Count() - 1; i > 0; --i) {
    if (boxes[static_cast<size_t>(i)]->checked) return i;
  }
  return 0;
}

void ACheckBoxSet::SetRowWidth(int32_t rowWidth) {
  for (OClipCheckBox* box : boxes) box->SetRowWidth(rowWidth);
}

bool ACheckBoxSet::HandleControl(OClipControl* control) {
  auto it = std::find(boxes.begin(), boxes.end(), control);
  if (!control || it == boxes.end()) return false;
  // The box has already toggled, so Pick must set every box anew: a click on the chosen radio box
  // has just cleared it, and Select checks it again.
  Pick(static_cast<int32_t>(it - boxes.begin()));
  return true;
}

// A refused box is not kept, so indices count only the accepted boxes.
OClipCheckBox* ACheckBoxSet::AddBox(const OClip* picture, double x, double y, double depth) {
  auto box = std::make_unique<OClipCheckBox>();
  box->CopyFrom(picture);
  box->SetChecked(false);
  box->x = x;
  box->y = y;
  box->depth = depth;
  box->focusGroup = this;
  // A box the screen refuses (no picture) is freed on the way out.
  if (!screen->AddControl(box.get())) return nullptr;
  boxes.push_back(box.release());
  return boxes.back();
}

// std::clamp is undefined when the upper bound is below the lower one, as with -1 for an empty
// set, so callers test boxes.empty() first.
int32_t ACheckBoxSet::Clamp(int32_t index) const {
  return std::clamp(index, 0, Count() - 1);
}

ARadioGroup::ARadioGroup(OEngine* owner, const OClip* boxPicture, std::vector<std::unique_ptr<OClip>> entryLabels,
                         int32_t x, int32_t y, int32_t groupDepth, int32_t spacing)
    : ACheckBoxSet(owner), originX(x), originY(y), depth(groupDepth) {
  const int32_t boxWidth = boxPicture ? boxPicture->width : 0;
  const int32_t boxHeight = boxPicture ? boxPicture->height : 0;
  const int32_t labelX = x + boxWidth + spacing;
  int32_t running = 0;
  for (size_t i = 0; i < entryLabels.size(); ++i) {
    const int32_t gap = static_cast<int32_t>(i) * spacing;
    OClip* label = nullptr;
    if (std::unique_ptr<OClip>& entry = entryLabels[i]) {
      entry->x = labelX;
      entry->y = y + running + gap;
      entry->depth = depth;
      // An empty label shows nothing and takes no room; it is freed with entryLabels.
      if (screen->AddClip(entry.get())) {
        label = entry.release();
        labels.push_back(label);
      }
    }
    // Added before the box is placed: with y 100, spacing 10 and unlabelled boxes 20 high, the
    // boxes land at 120 and 150, as RadioBoxY gives.
    running += label ? label->height : boxHeight;
    AddBox(boxPicture, x, y + running + gap, depth);
    // A label 30 high beside a 20 high box at 130 moves up by 5 to 125, so both are centred on
    // 140.
    if (label) label->y = y + running + gap + (boxHeight - label->height) / 2;
  }
}

ARadioGroup::~ARadioGroup() {
  for (auto it = labels.rbegin(); it != labels.rend(); ++it) screen->RemoveClip(*it);
}

void ARadioGroup::Select(int32_t index) {
  if (boxes.empty()) return;
  index = Clamp(index);
  for (OClipCheckBox* box : boxes) box->SetChecked(false);
  boxes[static_cast<size_t>(index)]->SetChecked(true);
  selected = index;
}

// AddBox leaves the boxes cleared while selected is already 0, so no choice shows until Select is
// called.
AChoiceRow::AChoiceRow(OEngine* owner, const OClip* boxPicture, const std::vector<Place>& places, int32_t depth)
    : ACheckBoxSet(owner) {
  axis = Axis::Horizontal;
  leavesAtEnds = false;
  for (const Place& place : places) AddBox(boxPicture, place.x, place.y, depth);
}

void AChoiceRow::Select(int32_t index) {
  if (boxes.empty()) return;
  index = Clamp(index);
  for (int32_t i = 0; i < Count(); ++i) boxes[static_cast<size_t>(i)]->SetChecked(i == index);
  selected = index;
}

AProgressBar::AProgressBar(OEngine* owner, const std::vector<const OClip*>& cellPictures, int32_t x, int32_t y,
                           std::unique_ptr<OClip> labelClip, int32_t barDepth)
    : ACheckBoxSet(owner), originX(x), originY(y), depth(barDepth) {
  axis = Axis::Horizontal;
  leavesAtEnds = false;
  // A label the screen refuses (no picture) is freed on the way out.
  if (labelClip && screen->AddClip(labelClip.get())) label = labelClip.release();
  int32_t offset = 0;
  for (const OClip* picture : cellPictures) {
    AddBox(picture, x + offset - kCellOverlap, y, depth);
    // Each cell advances by its own width less the overlap: with x 100 and cells 30 wide, they
    // start at 94, 118 and 142.
    offset += (picture ? picture->width : 0) - kCellOverlap;
  }
}

AProgressBar::~AProgressBar() {
  // Called here so that the boxes go before the label; the base destructor runs only after this
  // body.
  RemoveBoxes();
  if (label) screen->RemoveClip(label);
}

void AProgressBar::SetValue(int32_t index) {
  if (boxes.empty()) return;
  index = Clamp(index);
  // Index 2 of five cells checks three, for a value of 3. Clicking the last checked cell keeps the
  // value, and no click brings it back to 0.
  for (int32_t i = 0; i < Count(); ++i) boxes[static_cast<size_t>(i)]->SetChecked(i <= index);
  value = index + 1;
}
