#pragma once

#include <string>

#include "scene/InputField.h"
#include "scene/Label.h"
#include "scene/Node.h"
#include "ui/forms/KeyboardAdjust.h"
#include "ui/forms/OperationForm.h"
#include "ui/forms/PickedUpKeypad.h"
#include "ui/forms/ProductPicker.h"
#include "ui/forms/RememberedTexts.h"
#include "ui/forms/UnitStepper.h"

namespace Velmora {

// The delivery form, a sale without payment ("VENTA SIN COBRO"): product,
// units within what the vehicle has available, the empties picked up with a
// reason when fewer than the units, the place of delivery (typed or chosen
// from the remembered places) and the required photo of the receipt. New,
// an opened delivery ("ED. VENTA SIN COBRO"), or one of a closed day ("VER
// VENTA SIN COBRO") of which only the photo can change.
class RegisterDeliveryUI : public OperationForm {
 public:
  RegisterDeliveryUI();

  // Products, the units within the vehicle's stock, the empties and the
  // photo buttons.
  void UpdateInfo() override;
  void SelectProductBtnClick(int idx);
  // After the unit buttons changed the units by `delta`.
  void UnitChangeBtnClick(int delta);
  void SaveBtnClick() override;

  int Units() const { return UnitsPanel->Units; }
  int PickedUp() const { return EditPickedUpPanel->PickedUp; }
  const std::string& PickedUpCause() const { return EditPickedUpPanel->PickedUpCause; }

  // Product number - 1, or -1 for an opened delivery whose product is unknown.
  int ProductIdx = 0;

  ProductPicker* ProductButtons = nullptr;
  UnitStepper* UnitsPanel = nullptr;
  // The place area: DeliverySiteEd and the remembered places, moved up
  // while the on-screen keyboard shows.
  Scene::Image* DeliverySiteRT = nullptr;
  Scene::InputField* DeliverySiteEd = nullptr;
  RememberedTexts* SiteNamesSR = nullptr;
  // Says why an opened delivery can only be looked at.
  Scene::Label* ProductNoteLabel = nullptr;
  PickedUpKeypad* EditPickedUpPanel = nullptr;
  KeyboardAdjust* KeyboardAdjustment = nullptr;

 protected:
  void FillForm() override;
  // A delivery of a product number outside 1 to 7 has no button to show it.
  bool CanShow(const Models::Activity& activity) const override;

 private:
  void BuildLayout();
  bool KnownProduct() const;
};

}  // namespace Velmora
