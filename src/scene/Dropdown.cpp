/*
 * Keeps a list of options and the index of the chosen one, which stays within the list, or at 0
 * when the list is empty. Select guards the user's choice and passes it to SetValue, the one place
 * that raises onValueChanged.
 */
#include "scene/Dropdown.h"

#include <algorithm>

namespace Velmora::Scene {

int Dropdown::Limit(int index) const {
  if (_options.empty()) return 0;
  // With three options, -1 becomes 0 and 7 becomes 2. The empty list is handled first because
  // std::clamp needs an upper bound no lower than the lower one.
  return std::clamp(index, 0, static_cast<int>(_options.size()) - 1);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
  _options = std::move(options);
  _value = Limit(_value);
  MarkChanged();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
  if (options.empty()) return;
  _options.insert(_options.end(), options.begin(), options.end());
  MarkChanged();
}

void Dropdown::ClearOptions() {
  if (_options.empty() && _value == 0) return;
  _options.clear();
  _value = 0;
  MarkChanged();
}

void Dropdown::SetValue(int index) {
  index = Limit(index);
  if (index == _value) return;
  _value = index;
  MarkChanged();
  // Raised last, so listeners already find the new value in place.
  onValueChanged.Invoke(index);
}

void Dropdown::SetValueWithoutNotify(int index) {
  index = Limit(index);
  if (index == _value) return;
  _value = index;
  MarkChanged();
}

std::string Dropdown::CaptionText() const { return _options.empty() ? std::string() : _options[_value]; }

bool Dropdown::Select(int index) {
  if (!ActiveInHierarchy() || !_interactable) return false;
  // A bad index is refused here rather than clamped by SetValue. Choosing the current option again
  // returns true but raises nothing.
  if (index < 0 || index >= static_cast<int>(_options.size())) return false;
  SetValue(index);
  return true;
}

void Dropdown::SetInteractable(bool interactable) {
  if (interactable == _interactable) return;
  _interactable = interactable;
  MarkChanged();
}

}  // namespace Velmora::Scene
