/*
 * Keeps raw pointers to its member toggles in joining order and switches them off through SetIsOn,
 * so each one that changes raises its own event.
 */
#include "scene/ToggleGroup.h"

#include <algorithm>

#include "scene/Toggle.h"

namespace Velmora::Scene {

Toggle* ToggleGroup::ActiveToggle() const {
  auto it = std::find_if(_toggles.begin(), _toggles.end(), [](const Toggle* t) { return t->IsOn() && !t->IsDestroyed(); });
  return it == _toggles.end() ? nullptr : *it;
}

void ToggleGroup::SetAllTogglesOff() {
  const auto toggles = _toggles;
  for (Toggle* t : toggles) t->SetIsOn(false);
}

void ToggleGroup::Add(Toggle* toggle) {
  if (std::find(_toggles.begin(), _toggles.end(), toggle) == _toggles.end()) _toggles.push_back(toggle);
}

void ToggleGroup::Remove(Toggle* toggle) { std::erase(_toggles, toggle); }

void ToggleGroup::SwitchOthersOff(Toggle* on) {
  // Loops over a copy, because a handler run by SetIsOn may add or remove members and so
  // invalidate iterators into _toggles.
  const auto toggles = _toggles;
  for (Toggle* t : toggles) {
    if (t != on && !t->IsDestroyed()) t->SetIsOn(false);
  }
}

}  // namespace Velmora::Scene
