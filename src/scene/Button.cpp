/*
 * Decides whether a tap reaches the button's listeners and holds its look; setters call
 * MarkChanged only when a value really differs.
 */
#include "scene/Button.h"

#include "scene/Label.h"

namespace Velmora::Scene {

bool Button::Click() {
  if (!ActiveInHierarchy() || !_interactable) return false;
  // One ancestor that refuses taps blocks the button, however far up it is.
  for (const Node* above = Parent(); above != nullptr; above = above->Parent()) {
    if (!above->TakesTaps()) return false;
  }
  onClick.Invoke();
  return true;
}

void Button::SetInteractable(bool interactable) {
  if (interactable == _interactable) return;
  _interactable = interactable;
  MarkChanged();
}

Label* Button::AddLabel(std::string text) {
  Label* label = AddChild<Label>("Text", std::move(text));
  label->Stretch();
  label->SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
  _label = label;
  return label;
}

void Button::OnChildActiveChanged(Node& child) {
  // Drops the pointer once the label is destroyed, so GetLabel does not return a dead node. A
  // label merely deactivated stays the button's label.
  if (&child == static_cast<Node*>(_label) && child.IsDestroyed()) _label = nullptr;
}

void Button::SetColor(Color color) {
  if (color == _color) return;
  _color = color;
  MarkChanged();
}

void Button::SetCornerRadius(float radius) {
  if (radius == _cornerRadius) return;
  _cornerRadius = radius;
  MarkChanged();
}

void Button::SetBorder(float width, Color color) {
  if (width == _borderWidth && color == _borderColor) return;
  _borderWidth = width;
  _borderColor = color;
  MarkChanged();
}

}  // namespace Velmora::Scene
