#pragma once

#include <string>

#include "scene/InputField.h"
#include "scene/Label.h"
#include "scene/Node.h"
#include "ui/forms/KeyboardAdjust.h"
#include "ui/forms/ProductForm.h"
#include "ui/forms/RememberedTexts.h"

namespace Velmora {

// The delivery form, a sale without payment ("VENTA SIN COBRO"): product,
// units within what the vehicle has available, the empties picked up with a
// reason when fewer than the units, the place of delivery (typed or chosen
// from the remembered places) and the required photo of the receipt. New,
// an opened delivery ("ED. VENTA SIN COBRO"), or one of a closed day ("VER
// VENTA SIN COBRO") of which only the photo can change.
class RegisterDeliveryUI : public ProductForm {
 public:
  RegisterDeliveryUI();

  // Products, the units within the vehicle's stock, the empties and the
  // photo buttons.
  void UpdateInfo() override;
  void SaveBtnClick() override;

  // The place area: DeliverySiteEd and the remembered places, moved up
  // while the on-screen keyboard shows.
  Scene::Image* DeliverySiteRT = nullptr;
  Scene::InputField* DeliverySiteEd = nullptr;
  RememberedTexts* SiteNamesSR = nullptr;
  KeyboardAdjust* KeyboardAdjustment = nullptr;

 protected:
  void FillForm() override;

 private:
  void BuildLayout();
};

}  // namespace Velmora
