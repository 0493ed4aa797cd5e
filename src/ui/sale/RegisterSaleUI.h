#pragma once

#include <optional>

#include "core/Decimal.h"
#include "scene/Button.h"
#include "scene/Label.h"
#include "ui/forms/AmountKeypad.h"
#include "ui/forms/ChoiceButtons.h"
#include "ui/forms/OperationForm.h"
#include "ui/forms/PickedUpKeypad.h"
#include "ui/forms/ProductPicker.h"
#include "ui/forms/UnitStepper.h"

namespace Velmora {

// The sale form: product, one of the product's three preset unit prices
// (editable on the amount keypad, which changes the preset for later sales
// too), units within what the vehicle has available, and the empties picked
// up with a reason when fewer than the units. New ("REGISTRAR VENTA"), an
// opened sale ("EDITAR VENTA") or a sale of a closed day ("VER VENTA").
class RegisterSaleUI : public OperationForm {
 public:
  RegisterSaleUI();

  // Products, presets, the units within the vehicle's stock, the empties and
  // the total.
  void UpdateInfo() override;
  // The units and the total price.
  void UpdatePrice();
  void SelectProductBtnClick(int idx);
  void SelectPriceBtnClick(int idx);
  // After the unit buttons changed the units by `delta`.
  void UnitChangeBtnClick(int delta);
  void SaveBtnClick() override;

  // The unit price the sale goes out with: the chosen preset of the chosen
  // product, or the opened sale's own when its product is unknown.
  Decimal SelectedPrice() const;
  // A preset of the chosen product: the stored one, but on the first button
  // of an opened sale's product, the sale's own price.
  Decimal PresetPrice(int idx) const;
  int Units() const { return UnitsPanel->Units; }
  int PickedUp() const { return EditPickedUpPanel->PickedUp; }
  const std::string& PickedUpCause() const { return EditPickedUpPanel->PickedUpCause; }

  // Product number - 1, or -1 for an opened sale whose product is unknown.
  int ProductIdx = 0;
  int PriceIdx = 0;

  ProductPicker* ProductButtons = nullptr;
  ChoiceButtons* UnitPriceButtons = nullptr;  // UnitPriceBtns0 .. 2
  Scene::Button* ButtonEdit = nullptr;
  UnitStepper* UnitsPanel = nullptr;
  Scene::Label* PriceLabel = nullptr;
  // Says why an opened sale can only be looked at.
  Scene::Label* ProductNoteLabel = nullptr;
  AmountKeypad* EditPricesPanel = nullptr;
  PickedUpKeypad* EditPickedUpPanel = nullptr;

 protected:
  void FillForm() override;
  // A sale of a product number outside 1 to 7 has no buttons or prices to
  // show it with.
  bool CanShow(const Models::Activity& activity) const override;

 private:
  void BuildLayout();
  bool KnownProduct() const;
  void PriceEdited(const Decimal& euros);

  // The opened sale's own price and product (number - 1); none for a new
  // sale, or once the driver edits that first preset.
  std::optional<Decimal> _openedPrice;
  int _openedProductIdx = -1;
};

}  // namespace Velmora
