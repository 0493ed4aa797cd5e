#pragma once

#include <string>
#include <vector>

#include "scene/Event.h"
#include "scene/Node.h"

namespace Velmora::Scene {

// A choice among option texts; Value() is the index of the chosen one.
class Dropdown : public Node {
 public:
  NodeKind Kind() const final { return NodeKind::Dropdown; }

  const std::vector<std::string>& Options() const { return _options; }
  // Changing the options keeps the value when it is still an option and
  // otherwise moves it to the last one (0 when there are none), silently.
  void SetOptions(std::vector<std::string> options);
  void AddOptions(const std::vector<std::string>& options);
  void ClearOptions();

  int Value() const { return _value; }
  // Limited to the options; raises onValueChanged when the value changes.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  // The text of the chosen option, empty when there are no options.
  std::string CaptionText() const;

  // The user's choice: refused (false) while not active in hierarchy, not
  // interactable, or for an index that is not an option.
  bool Select(int index);
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable);

  Event<int> onValueChanged;

 private:
  int Limit(int index) const;

  std::vector<std::string> _options;
  int _value = 0;
  bool _interactable = true;
};

}  // namespace Velmora::Scene
