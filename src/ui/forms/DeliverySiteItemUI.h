#pragma once

#include "ui/forms/RememberedTextItem.h"

namespace Velmora {

// A remembered place of delivery in the delivery form's list.
class DeliverySiteItemUI : public RememberedTextItem {
 public:
  DeliverySiteItemUI() : RememberedTextItem("SiteName"), SiteName(_label) {}

  void SiteClick() { Press(); }

  Scene::Label* SiteName;
};

}  // namespace Velmora
