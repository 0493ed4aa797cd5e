#pragma once

#include <string>

#include "scene/Image.h"
#include "scene/Label.h"
#include "scene/Node.h"

namespace Velmora {

class HeaderUI;
class Section;

// The frame every full screen shares: a background panel (the rectangle the
// screen's animation scales), an optional header bar, the title below it, a
// body area and a footer for the actions.
struct ScreenFrame {
  Scene::Image* panel = nullptr;
  HeaderUI* header = nullptr;
  Scene::Label* title = nullptr;
  Scene::Node* body = nullptr;
  Scene::Image* footer = nullptr;

  static ScreenFrame Build(Section& screen, const std::string& title, bool withHeader = true,
                           bool withFooter = true);
};

}  // namespace Velmora
