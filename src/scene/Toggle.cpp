/*
 * Holds one switch's state and keeps its group's member list in step, joining in SetGroup and
 * leaving there or in the destructor.
 */
#include "scene/Toggle.h"

#include "scene/ToggleGroup.h"

namespace Velmora::Scene {

Toggle::~Toggle() {
  if (_group) _group->Remove(this);
}

void Toggle::SetIsOn(bool on) {
  if (on == _isOn) return;
  // The others go off while this toggle still reads off, so their handlers see IsOn() false here.
  if (on && _group) _group->SwitchOthersOff(this);
  _isOn = on;
  MarkChanged();
  onValueChanged.Invoke(on);
}

bool Toggle::Switch(bool on) {
  if (!ActiveInHierarchy() || !_interactable) return false;
  // Switch(false) on a toggle that is already off passes and returns true.
  if (!on && _isOn && _group && !_group->AllowSwitchOff()) return false;
  SetIsOn(on);
  return true;
}

void Toggle::SetInteractable(bool interactable) {
  if (interactable == _interactable) return;
  _interactable = interactable;
  MarkChanged();
}

void Toggle::SetGroup(std::shared_ptr<ToggleGroup> group) {
  if (group == _group) return;
  if (_group) _group->Remove(this);
  _group = std::move(group);
  if (!_group) return;
  _group->Add(this);
  if (_isOn) _group->SwitchOthersOff(this);
}

}  // namespace Velmora::Scene
