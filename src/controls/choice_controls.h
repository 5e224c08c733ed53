// Choices made of check boxes on a screen: a radio group (one of a column) and a stepped bar (a slider).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/engine.h"
#include "controls/clip_controls.h"

// Check boxes that one object adds to a screen and interprets: the screen passes every released control to
// HandleControl, after the box has toggled itself, and the set's own rule overrides that toggle.
// The boxes belong to the screen; the set removes them again when it is deleted, so it must be deleted while
// its screen still exists. For the keys the set is one focus stop, entered at its last checked box.
class ACheckBoxSet : public OFocusGroup {
 public:
  // True when the control is one of the set's boxes (and the set's rule was applied).
  virtual bool HandleControl(OClipControl* control);
  ~ACheckBoxSet() override;

  int32_t Count() const { return static_cast<int32_t>(boxes.size()); }
  int32_t MemberCount() const override { return Count(); }
  OClipControl* Member(int32_t index) const override;
  int32_t Entry() const override;
  // Every box stands for its row this wide (its label beside it; see OClipCheckBox::SetRowWidth).
  void SetRowWidth(int32_t rowWidth);

  OEngine* screen;
  std::vector<OClipCheckBox*> boxes;

 protected:
  explicit ACheckBoxSet(OEngine* owner) : screen(owner) {}
  // A box copied from the picture, cleared, placed, kept and added to the screen; null when the screen refuses it
  // (no picture).
  OClipCheckBox* AddBox(const OClip* picture, double x, double y, double depth);
  // An index of the set into 0..count-1 (the set must not be empty).
  int32_t Clamp(int32_t index) const;
  // Last first; the screen deletes them.
  void RemoveBoxes();
  virtual void Pick(int32_t index) = 0;
};

// A column of boxes of which one is checked, each with an optional label clip centred beside it. Without
// labels box i lies at y + i * spacing + (i + 1) * box height.
class ARadioGroup : public ACheckBoxSet {
 public:
  // One entry per element of labels (a label clip or null); the labels go to the screen.
  ARadioGroup(OEngine* screen, const OClip* boxPicture, std::vector<std::unique_ptr<OClip>> labels, int32_t x,
              int32_t y, int32_t depth, int32_t spacing);
  ~ARadioGroup() override;

  // Checks the entry and clears the others; an index outside the entries selects the nearest one, so that a
  // damaged setting still shows a real choice.
  void Select(int32_t index);

  std::vector<OClip*> labels;  // those the screen took
  int32_t selected = 0;
  int32_t originX, originY;
  int32_t depth;

 protected:
  void Pick(int32_t index) override { Select(index); }
};

// Boxes at points of their own, of which one is checked (the human and the computer box of a player): a
// radio group laid out across, walked with Left and Right.
class AChoiceRow : public ACheckBoxSet {
 public:
  struct Place {
    int32_t x, y;
  };
  AChoiceRow(OEngine* screen, const OClip* boxPicture, const std::vector<Place>& places, int32_t depth);

  // Checks the entry and clears the others (an index outside the entries: the nearest one).
  void Select(int32_t index);

  int32_t selected = 0;

 protected:
  void Pick(int32_t index) override { Select(index); }
};

// A row of cells overlapping by six pixels, the first six pixels left of x. Clicking a cell checks it and
// every cell before it; the value is the number of checked cells.
class AProgressBar : public ACheckBoxSet {
 public:
  // One cell per picture, left to right; the label clip goes to the screen as it is.
  AProgressBar(OEngine* screen, const std::vector<const OClip*>& cellPictures, int32_t x, int32_t y,
               std::unique_ptr<OClip> label, int32_t depth);
  ~AProgressBar() override;

  // Checks cells 0..index and clears the rest: value = index + 1. An index outside the cells is taken as the
  // nearest cell, so the value stays 1..count.
  void SetValue(int32_t index);

  OClip* label = nullptr;  // null when there is none or the screen refused it
  int32_t value = 0;
  int32_t originX, originY;
  int32_t depth;

 protected:
  void Pick(int32_t index) override { SetValue(index); }
};
