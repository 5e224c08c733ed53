// The keyboard focus of a screen: which control holds it, how it walks between the controls and their groups, and
// the ring that shows it once the player has used a focus key.
#include "app/engine.h"

#include <algorithm>
#include <vector>

OClipControl* OEngine::FocusHolder() const {
  for (OClipControl* control : controls) {
    if (control->focused) return control;
  }
  return nullptr;
}

OClipControl* OEngine::FocusedControl() const {
  OClipControl* holder = FocusHolder();
  return holder && holder->visible ? holder : nullptr;
}

bool OEngine::SetFocus(OClipControl* control) {
  if (control) {
    const bool here = std::find(controls.begin(), controls.end(), control) != controls.end();
    if (!here || !control->visible || !control->TakesFocus()) return false;
  }
  Turn turn(*this);
  for (OClipControl* other : std::vector<OClipControl*>(controls)) {
    if (other == control || !other->focused) continue;
    other->SetFocus(false);
    other->SetFocusRing(false);
  }
  if (control && Holds(control)) {
    // Focusing the holder again changes nothing (an entry keeps its caret).
    if (!control->focused) control->SetFocus(true);
    if (control->focusRing != focusRingShown) control->SetFocusRing(focusRingShown);
    DrawOverPeers(control);
  }
  return true;
}

void OEngine::ShowFocusRing(bool shown) {
  focusRingShown = shown;
  if (OClipControl* focus = FocusedControl()) {
    if (focus->focusRing != shown) focus->SetFocusRing(shown);
  }
}

std::vector<OClipControl*> OEngine::FocusOrder() {
  std::vector<OClipControl*> order;
  for (OClipControl* control : controls) {
    if (control->TakesFocus()) order.push_back(control);
  }
  std::stable_sort(order.begin(), order.end(), [](const OClipControl* a, const OClipControl* b) { return a->y < b->y; });
  for (size_t start = 0; start < order.size();) {
    const double rowMiddle = order[start]->y + order[start]->height / 2.0;
    size_t end = start + 1;
    while (end < order.size() && order[end]->y < rowMiddle) ++end;
    std::stable_sort(order.begin() + static_cast<ptrdiff_t>(start), order.begin() + static_cast<ptrdiff_t>(end),
                     [](const OClipControl* a, const OClipControl* b) { return a->x < b->x; });
    start = end;
  }
  return order;
}

OClipControl* OEngine::InitialFocus() {
  const std::vector<OClipControl*> stops = FocusStops(nullptr);
  return stops.empty() ? nullptr : stops.front();
}

std::vector<OClipControl*> OEngine::FocusStops(OClipControl* from) {
  std::vector<OClipControl*> stops;
  std::vector<const OFocusGroup*> groups;
  for (OClipControl* control : FocusOrder()) {
    if (!control->visible && control != from) continue;
    const OFocusGroup* group = control->focusGroup;
    if (!group) {
      stops.push_back(control);
      continue;
    }
    if (std::find(groups.begin(), groups.end(), group) != groups.end()) continue;
    groups.push_back(group);
    // The group stands where its first member stands, and is entered at the member showing the choice.
    OClipControl* entry = group->Member(group->Entry());
    const bool entryUsable = entry && entry->visible && entry->TakesFocus() &&
                             std::find(controls.begin(), controls.end(), entry) != controls.end();
    stops.push_back(from && from->focusGroup == group ? from : entryUsable ? entry : control);
  }
  return stops;
}

OClipControl* OEngine::MoveFocusFrom(OClipControl* from, int32_t step) {
  const std::vector<OClipControl*> stops = FocusStops(from);
  const auto count = static_cast<int32_t>(stops.size());
  const auto at = std::find(stops.begin(), stops.end(), from);
  OClipControl* target = nullptr;
  if (at == stops.end()) {
    if (count > 0) target = step < 0 ? stops.back() : stops.front();
  } else {
    const auto index = static_cast<int32_t>(at - stops.begin());
    for (int32_t tries = 1; tries <= count && !target; ++tries) {
      // Past an invisible starting point (a control hidden while it had the focus) to the next one seen.
      OClipControl* next = stops[static_cast<size_t>(((index + step * tries) % count + count) % count)];
      if (next->visible) target = next;
    }
  }
  OClipControl* before = FocusHolder();
  SetFocus(target);
  if (target && target != before) target->OnFocusByKey();
  return target;
}

OClipControl* OEngine::MoveFocus(int32_t step) {
  return MoveFocusFrom(FocusedControl(), step);
}

bool OEngine::PressFocused() {
  OClipControl* control = FocusedControl();
  if (!control || !control->Pressable()) return false;
  Turn turn(*this);
  const int32_t pressX = static_cast<int32_t>(control->x) + control->width / 2;
  const int32_t pressY = static_cast<int32_t>(control->y) + control->height / 2;
  const bool buttonWasDown = leftButtonDown;
  control->OnMouseDown(pressX, pressY);
  pressOnly = control;
  OnMouseUp(x + pressX, y + pressY);
  pressOnly = nullptr;
  leftButtonDown = buttonWasDown;
  // Back to the picture the pointer and the focus call for.
  if (Holds(control) && control->visible) {
    int32_t pointerX = -1, pointerY = -1;
    if (window) window->GetCursorPosition(pointerX, pointerY);
    control->OnMouseMove(pointerX - x, pointerY - y, leftButtonDown);
  }
  return true;
}

bool OEngine::MoveInGroup(OClipControl* focus, int32_t key) {
  const OFocusGroup* group = focus->focusGroup;
  if (!group) return false;
  const bool vertical = group->axis == OFocusGroup::Axis::Vertical;
  const bool along = vertical ? key == vk::Up || key == vk::Down : key == vk::Left || key == vk::Right;
  if (!along) return false;
  int32_t index = -1;
  for (int32_t i = 0; i < group->MemberCount(); ++i) {
    if (group->Member(i) == focus) index = i;
  }
  if (index < 0) return false;
  const int32_t next = index + (key == vk::Up || key == vk::Left ? -1 : 1);
  OClipControl* neighbour = next >= 0 && next < group->MemberCount() ? group->Member(next) : nullptr;
  if (neighbour && SetFocus(neighbour)) {
    PressFocused();
    return true;
  }
  // At an end: the walk goes on past it, or stays.
  return !group->leavesAtEnds;
}

int32_t OEngine::WalkFocus(int32_t key, int32_t modifiers) {
  if (modifiers & (ModCtrl | ModAlt)) return 0;
  const bool arrow = key == vk::Left || key == vk::Right || key == vk::Up || key == vk::Down;
  if (key != vk::Tab && key != vk::Space && key != vk::Enter && !arrow) return 0;
  Turn turn(*this);
  if (OClipControl* holder = FocusHolder(); holder && !holder->visible && focusRingShown) {
    // Its control was hidden behind the engine's back: the focus goes on to the next stop, which is the move a
    // walking key asked for; Enter, with nothing seen focused, is left to the screen.
    MoveFocusFrom(holder, 1);
    return key == vk::Enter ? 0 : 1;
  }
  if (!focusRingShown) {
    if (key == vk::Enter) return 0;
    if (!FocusedControl()) MoveFocusFrom(FocusHolder(), 1);
    if (!FocusedControl()) return 0;
    ShowFocusRing(true);
    return 1;
  }
  OClipControl* focus = FocusedControl();
  if (key == vk::Enter || key == vk::Space) {
    if (focus && focus->Pressable()) return PressFocused() ? 1 : 0;
    // Space also wakes a focus that was lost (its control left the screen).
    if (key == vk::Space && !focus) return MoveFocus(1) ? 1 : 0;
    return 0;
  }
  if (key == vk::Tab) return MoveFocus(modifiers & ModShift ? -1 : 1) ? 1 : 0;
  if (focus && MoveInGroup(focus, key)) return 1;
  return MoveFocus(key == vk::Up || key == vk::Left ? -1 : 1) ? 1 : 0;
}
