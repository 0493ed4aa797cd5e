/*
 * Fills the sale form, prices it and hands the sale over for saving. Opening a record resets the
 * price choice and remembers the sale's own price; choosing a preset or editing its amount ends in
 * UpdateInfo, which redraws the buttons, applies the stock and finishes with UpdatePrice. Button
 * texts, total and saved price all come from PresetPrice while the product is known, so they
 * agree.
 */
#include "ui/sale/RegisterSaleUI.h"

#include <string>

#include "api/VelmoraApi.h"
#include "core/Money.h"
#include "model/Payload.h"
#include "ui/forms/FormColors.h"
#include "ui/shell/Instance.h"
#include "ui/shell/Manager.h"

namespace Velmora {
namespace {

FormRules SaleRules() {
  FormRules rules;
  rules.sectionTitle = "REGISTRAR VENTA";
  rules.editTitle = "EDITAR VENTA";
  rules.viewTitle = "VER VENTA";
  rules.saveEdit = FooterButton::InEdit;
  rules.deleteButton = FooterButton::InEdit;
  rules.back = BackRule::ByMode;
  rules.deleteQuestion = "¿Desea eliminar esta VENTA?.\n\n";
  return rules;
}

constexpr int kPresets = 3;

}  // namespace

RegisterSaleUI::RegisterSaleUI() : ProductForm(SaleRules(), "Esta venta") { BuildLayout(); }

void RegisterSaleUI::FillForm() {
  Api().LoadPrices();
  PriceIdx = 0;
  // The same form object serves new and opened sales, so what the last opened one left is dropped
  // first.
  _openedPrice.reset();
  _openedProductIdx = -1;
  const auto& sale = _currentActivity;
  FillProduct(sale ? sale->payload : std::string());
  // With an unknown product there is no button to carry the sale's price; SelectedPrice then reads
  // it from the activity itself.
  if (sale && KnownProduct()) {
    // The sale's own price stands on its product's first button for this
    // sale only: the price tables never take it.
    _openedPrice = Decimal::FromFloat(sale->price).value_or(Decimal());
    _openedProductIdx = ProductIdx;
  }
  ButtonEdit->SetColor(_viewMode ? FormColors::kViewMode : FormColors::kEditMode);
  UnitPriceButtons->SetInert(_viewMode);
}

void RegisterSaleUI::UpdateInfo() {
  OperationForm::UpdateInfo();
  const bool known = KnownProduct();
  ProductButtons->Select(ProductIdx);
  for (int i = 0; i < kPresets; ++i) UnitPriceButtons->SetText(i, known ? FormatMoney(PresetPrice(i)) : "");
  UnitPriceButtons->Select(known ? PriceIdx : -1);

  // The opened sale's own units count even without a vehicle.
  ApplyStock(Editing(), true);
  UpdatePrice();
}

void RegisterSaleUI::UpdatePrice() {
  UnitsPanel->Refresh();
  PriceLabel->SetText(FormatMoney(Decimal::FromInteger(Units()) * SelectedPrice()));
}

Decimal RegisterSaleUI::SelectedPrice() const {
  if (KnownProduct()) return PresetPrice(PriceIdx);
  return _currentActivity ? Decimal::FromFloat(_currentActivity->price).value_or(Decimal()) : Decimal();
}

Decimal RegisterSaleUI::PresetPrice(int idx) const {
  // The product has to match too: once the driver picks another product, its first button shows
  // the stored price.
  if (idx == 0 && _openedPrice && ProductIdx == _openedProductIdx) return *_openedPrice;
  // ProductIdx goes into the table unchecked, so callers test KnownProduct() first.
  return Instance::Api(*this).ProductPriceTables[ProductIdx][idx];
}

void RegisterSaleUI::SelectPriceBtnClick(int idx) {
  if (_viewMode || idx < 0 || idx >= kPresets) return;
  PriceIdx = idx;
  UpdateInfo();
}

// The edited amount becomes the preset for this and every later sale; the
// other presets are stored as they were.
void RegisterSaleUI::PriceEdited(const Decimal& euros) {
  if (!KnownProduct()) return;
  VelmoraApi& api = Api();
  api.ProductPriceTables[ProductIdx][PriceIdx] = euros;
  // Left set, the sale's own price would keep hiding the amount just stored, since PresetPrice(0)
  // prefers it.
  if (PriceIdx == 0 && ProductIdx == _openedProductIdx) _openedPrice.reset();
  api.SavePrices();
  UpdateInfo();
}

void RegisterSaleUI::SaveBtnClick() {
  if (_viewMode || _alreadyOnOperation) return;
  const Decimal price = SelectedPrice();
  const int units = Units();
  if (units < 1 || price.IsZero()) {
    ShowMessage("Revisa el número de unidades y precio");
    return;
  }
  // Set only after the checks, so a rejected form can be corrected and saved again, while a second
  // tap during a save stops at the top.
  _alreadyOnOperation = true;
  PickedUpKeypad& empties = *EditPickedUpPanel;
  // A reason belongs only to missing empties: with 5 units and 5 picked up, one typed earlier is
  // not sent.
  if (empties.PickedUp == units) empties.PickedUpCause.clear();
  const std::string cause = Payload::NoteText(empties.PickedUpCause);
  // Products are numbered from 1 and indexed from 0: index 2 goes out as product 3.
  const int product = ProductIdx + 1;
  if (_editMode) {
    // Its payload is the reason itself, so that a reason the driver cleared
    // is cleared.
    Models::Activity sale = *_currentActivity;
    sale.product = product;
    sale.units = units;
    sale.price = price.ToFloat();
    sale.payload = cause;
    sale.saleWOPickup = empties.PickedUp;
    SendUpdate(sale, sale.payload, price);
  } else {
    Controller().RegisterOperation(Operations::SALE, cause, product, price, units, empties.PickedUp);
  }
}

}  // namespace Velmora
