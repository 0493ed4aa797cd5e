#pragma once

#include "scene/Button.h"
#include "scene/Event.h"

namespace Velmora {

// A touch area that turns two clicks within maxDelay seconds (unscaled
// time) into one double click; a third quick click starts a new pair.
class DoubleClickHandler : public Scene::Button {
 public:
  DoubleClickHandler();

  Scene::Event<> onDoubleClick;
  float maxDelay = 0.3f;
  double lastClickTime = -1;

 private:
  void OnClicked();
};

}  // namespace Velmora
