/*
 * Holds what forms about one product and a number of units share: filling the fields from an
 * opened activity, reacting to taps, and limiting the units to the stock. Changes to product or
 * units end in UpdateInfo. EditPickedUpPanel is optional, so each use checks it for null.
 */
#include "ui/forms/ProductForm.h"

#include "api/Outbox.h"
#include "api/VelmoraApi.h"
#include "model/Products.h"
#include "ui/forms/StockLimit.h"
#include "ui/shell/Instance.h"
#include "ui/shell/Manager.h"

namespace Velmora {

ProductForm::ProductForm(FormRules rules, std::string subject)
    : OperationForm(std::move(rules)), _subject(std::move(subject)) {}

bool ProductForm::CanShow(const Models::Activity& activity) const { return Products::IsProduct(activity.product); }

// ProductIdx counts from 0 and product numbers from 1, so index 2 is product 3.
bool ProductForm::KnownProduct() const { return Products::IsProduct(ProductIdx + 1); }

void ProductForm::FillProduct(const std::string& cause) {
  const Models::Activity* opened = _currentActivity.get();
  ProductIdx = 0;
  int units = 1;
  if (opened != nullptr) {
    units = opened->units;
    // An inspect-only form gets -1, which matches no product index. It must have an opened
    // activity, since the note below reads its product number.
    ProductIdx = _inspectOnly ? -1 : opened->product - 1;
  }
  ProductNoteLabel->SetActive(_inspectOnly);
  if (_inspectOnly) {
    ProductNoteLabel->SetText(_subject + " es de un producto que la aplicación no conoce (n.º " +
                              std::to_string(opened->product) + "). Solo se puede consultar.");
  }
  UnitsPanel->Units = units;
  UnitsPanel->SetViewMode(_viewMode);
  ProductButtons->SetInert(_viewMode);
  // The activity's saleWOPickup is handed over as the picked-up count; a new form starts at 1 and
  // 1.
  if (EditPickedUpPanel != nullptr) EditPickedUpPanel->Reset(units, opened ? opened->saleWOPickup : 1, cause);
}

void ProductForm::SelectProductBtnClick(int idx) {
  if (_viewMode || !Products::IsProduct(idx + 1)) return;
  ProductIdx = idx;
  ProductChosen();
  UpdateInfo();
}

void ProductForm::UnitChangeBtnClick(int) {
  // Called for a change in either direction, but it acts on the count only when the units fall
  // below it.
  if (EditPickedUpPanel != nullptr) EditPickedUpPanel->UnitsLowered(Units());
  UpdateInfo();
}

const Models::Activity* ProductForm::Editing() const {
  // Null for a new operation as well as in view mode, so a non-null result means an existing
  // activity is being changed.
  return _editMode && !_viewMode ? _currentActivity.get() : nullptr;
}

void ProductForm::SendUpdate(const Models::Activity& edited, const std::string& payload, const Decimal& price) {
  // Product, units and picked-up count come from the edited activity, not from the widgets, so the
  // caller must have put the new values there first.
  Controller().UpdateOperation(edited, payload, edited.product, price, edited.units, edited.saleWOPickup);
}

void ProductForm::ApplyStock(const Models::Activity* opened, bool openedWithoutVehicle) {
  const int product = ProductIdx + 1;
  // The limit goes first: the units are read again below, so the picked-up count is fitted to what
  // the panel holds afterwards.
  UnitsPanel->ApplyAvailable(StockLimit(Api().currentVehicle.get(), product, opened,
                                        Instance::Outbox(*this).PendingTaken(product), openedWithoutVehicle));
  if (EditPickedUpPanel == nullptr) return;
  // Skipped in view mode, so a recorded count is not capped.
  if (!_viewMode) EditPickedUpPanel->UnitsLowered(Units());
  EditPickedUpPanel->Follow(Units());
}

}  // namespace Velmora
