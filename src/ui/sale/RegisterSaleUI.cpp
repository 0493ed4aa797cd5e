#include "ui/sale/RegisterSaleUI.h"

#include <string>

#include "api/Outbox.h"
#include "api/VelmoraApi.h"
#include "core/Money.h"
#include "model/Payload.h"
#include "model/Products.h"
#include "ui/forms/FormColors.h"
#include "ui/forms/StockLimit.h"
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

RegisterSaleUI::RegisterSaleUI() : OperationForm(SaleRules()) { BuildLayout(); }

bool RegisterSaleUI::CanShow(const Models::Activity& activity) const {
  return activity.product >= 1 && activity.product <= Products::kCount;
}

bool RegisterSaleUI::KnownProduct() const { return ProductIdx >= 0 && ProductIdx < Products::kCount; }

void RegisterSaleUI::FillForm() {
  VelmoraApi& api = Api();
  api.LoadPrices();
  ProductIdx = 0;
  PriceIdx = 0;
  _openedPrice.reset();
  _openedProductIdx = -1;
  int units = 1;
  int pickedUp = 1;
  std::string cause;
  ProductNoteLabel->SetActive(false);
  if (const auto& sale = _currentActivity) {
    units = sale->units;
    pickedUp = sale->saleWOPickup;
    cause = sale->payload;
    if (_inspectOnly) {
      ProductIdx = -1;
      ProductNoteLabel->SetText("Esta venta es de un producto que la aplicación no conoce (n.º " +
                                std::to_string(sale->product) + "). Solo se puede consultar.");
      ProductNoteLabel->SetActive(true);
    } else {
      ProductIdx = sale->product - 1;
      // The sale's own price stands on its product's first button for this
      // sale only: the price tables never take it.
      _openedPrice = Decimal::FromFloat(sale->price).value_or(Decimal());
      _openedProductIdx = ProductIdx;
    }
  }
  UnitsPanel->Units = units;
  UnitsPanel->SetViewMode(_viewMode);
  ButtonEdit->SetColor(_viewMode ? FormColors::kViewMode : FormColors::kEditMode);
  ProductButtons->SetInert(_viewMode);
  UnitPriceButtons->SetInert(_viewMode);
  EditPickedUpPanel->Reset(units, pickedUp, cause);
}

void RegisterSaleUI::UpdateInfo() {
  OperationForm::UpdateInfo();
  const bool known = KnownProduct();
  ProductButtons->Select(ProductIdx);
  for (int i = 0; i < kPresets; ++i) UnitPriceButtons->SetText(i, known ? FormatMoney(PresetPrice(i)) : "");
  UnitPriceButtons->Select(known ? PriceIdx : -1);

  // The opened sale's own units count even without a vehicle.
  const Models::Activity* opened = _editMode && !_viewMode ? _currentActivity.get() : nullptr;
  UnitsPanel->ApplyAvailable(StockLimit(Api().currentVehicle.get(), ProductIdx + 1, opened,
                                        Instance::Outbox(*this).PendingTaken(ProductIdx + 1), true));
  // Units brought down to the stock take the empties with them: never more
  // empties than units.
  if (!_viewMode) EditPickedUpPanel->UnitsLowered(Units());
  EditPickedUpPanel->Follow(Units());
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
  if (idx == 0 && _openedPrice && ProductIdx == _openedProductIdx) return *_openedPrice;
  return Instance::Api(*this).ProductPriceTables[ProductIdx][idx];
}

void RegisterSaleUI::SelectProductBtnClick(int idx) {
  if (_viewMode || idx < 0 || idx >= Products::kCount) return;
  ProductIdx = idx;
  PriceIdx = 0;
  UpdateInfo();
}

void RegisterSaleUI::SelectPriceBtnClick(int idx) {
  if (_viewMode || idx < 0 || idx >= kPresets) return;
  PriceIdx = idx;
  UpdateInfo();
}

void RegisterSaleUI::UnitChangeBtnClick(int) {
  EditPickedUpPanel->UnitsLowered(Units());
  UpdateInfo();
}

// The edited amount becomes the preset for this and every later sale; the
// other presets are stored as they were.
void RegisterSaleUI::PriceEdited(const Decimal& euros) {
  if (!KnownProduct()) return;
  VelmoraApi& api = Api();
  api.ProductPriceTables[ProductIdx][PriceIdx] = euros;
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
  _alreadyOnOperation = true;
  PickedUpKeypad& empties = *EditPickedUpPanel;
  if (empties.PickedUp == units) empties.PickedUpCause.clear();
  const std::string cause = Payload::NoteText(empties.PickedUpCause);
  const int product = ProductIdx + 1;
  if (_editMode) {
    // The update carries the sale as it is to become; the cached one stays
    // as the server has it until the refresh after a success, so that a
    // refused update shows nothing the server does not hold. Its payload is
    // the reason itself, so that a reason the driver cleared is cleared.
    Models::Activity sale = *_currentActivity;
    sale.product = product;
    sale.units = units;
    sale.price = price.ToFloat();
    sale.payload = cause;
    sale.saleWOPickup = empties.PickedUp;
    Controller().UpdateOperation(sale, sale.payload, sale.product, price, sale.units, sale.saleWOPickup);
  } else {
    Controller().RegisterOperation(Operations::SALE, cause, product, price, units, empties.PickedUp);
  }
}

}  // namespace Velmora
