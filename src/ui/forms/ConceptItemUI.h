#pragma once

#include "ui/forms/RememberedTextItem.h"

namespace Velmora {

// A remembered concept in the expense and income forms' list.
class ConceptItemUI : public RememberedTextItem {
 public:
  ConceptItemUI() : RememberedTextItem("ConceptDescription"), ConceptDescription(_label) {}

  void ConceptClick() { Press(); }

  Scene::Label* ConceptDescription;
};

}  // namespace Velmora
