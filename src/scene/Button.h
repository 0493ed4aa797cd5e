#pragma once

#include <string>

#include "scene/Color.h"
#include "scene/Event.h"
#include "scene/Node.h"

namespace Velmora::Scene {

class Label;

// A touch target with its own fill, corners and border, and optionally a
// label (a child). A non-interactable button is drawn dimmed.
class Button : public Node {
 public:
  NodeKind Kind() const final { return NodeKind::Button; }

  // A tap: raises onClick only while the button is active in hierarchy and
  // interactable, and every ancestor takes taps; false when refused.
  bool Click();
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable);

  // The label that shows the button's text, if any (a child).
  Label* GetLabel() const { return _label; }
  void SetLabel(Label* label) { _label = label; }
  // Makes a centred label child named "Text" filling the button, and uses it.
  Label* AddLabel(std::string text);

  Color GetColor() const { return _color; }
  void SetColor(Color color);
  float CornerRadius() const { return _cornerRadius; }
  void SetCornerRadius(float radius);
  float BorderWidth() const { return _borderWidth; }
  Color BorderColor() const { return _borderColor; }
  void SetBorder(float width, Color color);

  Event<> onClick;

 protected:
  void OnChildActiveChanged(Node& child) override;

 private:
  Label* _label = nullptr;
  Color _color{1, 1, 1, 1};
  Color _borderColor{0, 0, 0, 0};
  float _cornerRadius = 0;
  float _borderWidth = 0;
  bool _interactable = true;
};

}  // namespace Velmora::Scene
