#pragma once

#include "scene/Node.h"

namespace Velmora {

// Keeps a form's input area in sight above the on-screen keyboard: while the
// keyboard is up the title is hidden and the area's top edge moves up to
// `topWithKeyboard` below its container's top (its anchors' reference);
// when the keyboard goes the title comes back and the edge returns to
// `topWithout`. Checked every frame while the form shows, and changed only
// when the title's visibility does not match the keyboard yet. The front end
// tells the scene about the keyboard (Runtime::SoftKeyboardVisible).
class KeyboardAdjust : public Scene::Node {
 public:
  KeyboardAdjust(Scene::Node* title, Scene::Node* area, float topWithKeyboard = 150, float topWithout = 850);

 protected:
  void Update(double dt) override;

 private:
  Scene::Node* _title;
  Scene::Node* _area;
  float _topWithKeyboard;
  float _topWithout;
};

}  // namespace Velmora
