/*
 * Swaps a form between its layouts with and without the on-screen keyboard, using the title's own
 * visibility as the record of which one is applied, so the frames in between change nothing.
 */
#include "ui/forms/KeyboardAdjust.h"

#include "scene/Runtime.h"

namespace Velmora {

KeyboardAdjust::KeyboardAdjust(Scene::Node* title, Scene::Node* area, float topWithKeyboard, float topWithout)
    : _title(title), _area(area), _topWithKeyboard(topWithKeyboard), _topWithout(topWithout) {}

void KeyboardAdjust::Update(double) {
  Scene::Runtime* runtime = GetRuntime();
  if (runtime == nullptr) return;
  const bool keyboard = runtime->SoftKeyboardVisible();
  // Matching already: the title hidden exactly while the keyboard is up.
  if (_title->ActiveSelf() != keyboard) return;
  _title->SetActive(!keyboard);
  const Scene::Vec2 offset = _area->OffsetMin();
  // Only the top edge moves; x is written back unchanged.
  _area->SetOffsetMin({offset.x, keyboard ? _topWithKeyboard : _topWithout});
}

}  // namespace Velmora
