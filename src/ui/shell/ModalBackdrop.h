#pragma once

#include "scene/Button.h"

namespace Velmora {

// The backdrop of a panel that comes over a whole screen (a keypad, a photo
// panel): it swallows the taps meant for the screen below, and while it is
// shown the menu bar stays hidden, so that its buttons never float over the
// panel and lead away from a half-typed value.
class ModalBackdrop : public Scene::Button {
 public:
  ModalBackdrop();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Velmora
