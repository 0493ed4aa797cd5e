#pragma once

#include "scene/Button.h"

namespace Velmora {

// A button that widens when tapped and narrows again a little later.
class ExpandBtn : public Scene::Button {
 public:
  ExpandBtn();

  void ClickBtn();

  float expandedWidth = 200;
  float contractedWidth = 60;
  float operationDuration = 0.5f;
  float keepOpenFor = 2;
  float currentHeight = 0;
  Scene::Vec2 contracted;
  Scene::Vec2 expanded;

 protected:
  void Start() override;

 private:
  void Contract();
  bool _started = false;
};

}  // namespace Velmora
