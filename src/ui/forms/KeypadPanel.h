#pragma once

#include <string>

#include "scene/Button.h"
#include "scene/Image.h"
#include "scene/Label.h"
#include "scene/Node.h"
#include "ui/forms/KeypadGrid.h"

namespace Velmora {

// The look every keypad shares: a full-screen panel over the form with a
// dimmed backdrop, and a card with a title, the value in large numbers,
// room for an extra input, the 3 x 4 keys and a close button
// (<keypad>CloseBtn). The keypad classes derive from it and give the
// behaviour.
class KeypadPanel : public Scene::Image {
 public:
  struct Names {
    std::string keypad;   // "EditPrices": the keys' and the close button's stem
    std::string title;    // "EditPricePanelTitle"
    std::string display;  // "EditedPriceLabel"
  };

  Scene::Label* PanelTitle = nullptr;
  Scene::Label* Display = nullptr;
  KeypadGrid* Keys = nullptr;
  Scene::Button* CloseBtn = nullptr;

 protected:
  // `extraHeight` leaves room between the value and the keys (Extra()).
  KeypadPanel(const Names& names, float extraHeight);

  Scene::Node* Extra() const { return _extra; }

 private:
  Scene::Node* _extra = nullptr;
};

}  // namespace Velmora
