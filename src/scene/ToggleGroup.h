#pragma once

#include <memory>
#include <vector>

namespace Velmora::Scene {

class Toggle;

// Toggles of which at most one is on: switching one on switches the others
// off. Shared by its toggles (Toggle::SetGroup), so it lives as long as any
// of them, or its holder, keeps it.
class ToggleGroup {
 public:
  static std::shared_ptr<ToggleGroup> Create() { return std::make_shared<ToggleGroup>(); }

  // Whether the user may switch the on toggle off, leaving none on. Code may
  // always switch toggles off.
  bool AllowSwitchOff() const { return _allowSwitchOff; }
  void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }

  // The toggle that is on, if any.
  Toggle* ActiveToggle() const;
  const std::vector<Toggle*>& Toggles() const { return _toggles; }
  void SetAllTogglesOff();

 private:
  friend class Toggle;
  void Add(Toggle* toggle);
  void Remove(Toggle* toggle);
  void SwitchOthersOff(Toggle* on);

  std::vector<Toggle*> _toggles;
  bool _allowSwitchOff = false;
};

}  // namespace Velmora::Scene
