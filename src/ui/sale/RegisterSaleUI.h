#pragma once

#include <optional>

#include "core/Decimal.h"
#include "scene/Button.h"
#include "scene/Label.h"
#include "ui/forms/AmountKeypad.h"
#include "ui/forms/ChoiceButtons.h"
#include "ui/forms/ProductForm.h"

namespace Velmora {

// The sale form: product, one of the product's three preset unit prices
// (editable on the amount keypad, which changes the preset for later sales
// too), units within what the vehicle has available, and the empties picked
// up with a reason when fewer than the units. New ("REGISTRAR VENTA"), an
// opened sale ("EDITAR VENTA") or a sale of a closed day ("VER VENTA").
class RegisterSaleUI : public ProductForm {
 public:
  RegisterSaleUI();

  // Products, presets, the units within the vehicle's stock, the empties and
  // the total.
  void UpdateInfo() override;
  // The units and the total price.
  void UpdatePrice();
  void SelectPriceBtnClick(int idx);
  void SaveBtnClick() override;

  // The unit price the sale goes out with: the chosen preset of the chosen
  // product, or the opened sale's own when its product is unknown.
  Decimal SelectedPrice() const;
  // A preset of the chosen product: the stored one, but on the first button
  // of an opened sale's product, the sale's own price.
  Decimal PresetPrice(int idx) const;

  int PriceIdx = 0;

  ChoiceButtons* UnitPriceButtons = nullptr;  // UnitPriceBtns0 .. 2
  Scene::Button* ButtonEdit = nullptr;
  Scene::Label* PriceLabel = nullptr;
  AmountKeypad* EditPricesPanel = nullptr;

 protected:
  void FillForm() override;
  // Another product starts on its first price.
  void ProductChosen() override { PriceIdx = 0; }

 private:
  void BuildLayout();
  void PriceEdited(const Decimal& euros);

  // The opened sale's own price and product (number - 1); none for a new
  // sale, or once the driver edits that first preset.
  std::optional<Decimal> _openedPrice;
  int _openedProductIdx = -1;
};

}  // namespace Velmora
