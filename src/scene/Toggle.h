#pragma once

#include <memory>

#include "scene/Event.h"
#include "scene/Node.h"

namespace Velmora::Scene {

class ToggleGroup;

// An on/off switch, a check box, or a radio button when in a group.
class Toggle : public Node {
 public:
  ~Toggle() override;
  NodeKind Kind() const final { return NodeKind::Toggle; }

  bool IsOn() const { return _isOn; }
  // Raises onValueChanged when the state changes; switching on switches the
  // other toggles of the group off first (their events come first).
  void SetIsOn(bool on);
  // The user's switch: refused (false) while not active in hierarchy or not
  // interactable, and when it would leave a group that does not allow it
  // with no toggle on.
  bool Switch(bool on);
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable);

  const std::shared_ptr<ToggleGroup>& Group() const { return _group; }
  // Joining while on switches the group's other toggles off.
  void SetGroup(std::shared_ptr<ToggleGroup> group);

  Event<bool> onValueChanged;

 private:
  std::shared_ptr<ToggleGroup> _group;
  bool _isOn = false;
  bool _interactable = true;
};

}  // namespace Velmora::Scene
