#pragma once

#include "scene/Label.h"

namespace Velmora {

// A label that shows the application's version text once it starts.
class GetVersion : public Scene::Label {
 protected:
  void Start() override;
};

}  // namespace Velmora
