#include "ui/sale/RegisterDeliveryUI.h"

#include <string>

#include "api/Outbox.h"
#include "api/VelmoraApi.h"
#include "core/Text.h"
#include "model/Payload.h"
#include "model/Products.h"
#include "ui/forms/StockLimit.h"
#include "ui/shell/Instance.h"
#include "ui/shell/Manager.h"

namespace Velmora {
namespace {

constexpr const char* kSectionTitle = "VENTA SIN COBRO";

FormRules DeliveryRules() {
  FormRules rules;
  rules.sectionTitle = kSectionTitle;
  rules.editTitle = std::string("ED. ") + kSectionTitle;
  rules.viewTitle = std::string("VER ") + kSectionTitle;
  rules.saveEdit = FooterButton::InEditAndView;  // a new photo in view mode
  rules.deleteButton = FooterButton::InEdit;
  rules.back = BackRule::ByMode;
  rules.deleteQuestion = "¿Desea eliminar esta VENTA SIN COBRO?.\n\n";
  return rules;
}

}  // namespace

RegisterDeliveryUI::RegisterDeliveryUI() : OperationForm(DeliveryRules()) { BuildLayout(); }

bool RegisterDeliveryUI::CanShow(const Models::Activity& activity) const {
  return activity.product >= 1 && activity.product <= Products::kCount;
}

bool RegisterDeliveryUI::KnownProduct() const { return ProductIdx >= 0 && ProductIdx < Products::kCount; }

void RegisterDeliveryUI::FillForm() {
  ProductIdx = 0;
  int units = 1;
  int pickedUp = 1;
  std::string place;
  std::string cause;
  if (const auto& delivery = _currentActivity) {
    units = delivery->units;
    pickedUp = delivery->saleWOPickup;
    ProductIdx = _inspectOnly ? -1 : delivery->product - 1;
    const Payload::Delivery stored = Payload::ReadDelivery(delivery->payload);
    place = stored.place;
    cause = stored.cause;
  }
  DeliverySiteEd->SetText(place);
  DeliverySiteEd->SetReadOnly(_viewMode);
  UnitsPanel->Units = units;
  UnitsPanel->SetViewMode(_viewMode);
  ProductButtons->SetInert(_viewMode);
  EditPickedUpPanel->Reset(units, pickedUp, cause);
  // A delivery that can only be looked at says why where the places would
  // be offered.
  SiteNamesSR->SetActive(!_inspectOnly);
  ProductNoteLabel->SetActive(_inspectOnly);
  if (_inspectOnly) {
    ProductNoteLabel->SetText("Esta venta sin cobro es de un producto que la aplicación no conoce (n.º " +
                              std::to_string(_currentActivity->product) + "). Solo se puede consultar.");
  }
}

void RegisterDeliveryUI::UpdateInfo() {
  OperationForm::UpdateInfo();
  ProductButtons->Select(ProductIdx);
  // Without a vehicle nothing is available, not even the opened delivery's
  // own units.
  const Models::Activity* opened = _editMode && !_viewMode ? _currentActivity.get() : nullptr;
  UnitsPanel->ApplyAvailable(StockLimit(Api().currentVehicle.get(), ProductIdx + 1, opened,
                                        Instance::Outbox(*this).PendingTaken(ProductIdx + 1)));
  // Never more empties than units, also when the stock brought them down.
  if (!_viewMode) EditPickedUpPanel->UnitsLowered(Units());
  EditPickedUpPanel->Follow(Units());
  UnitsPanel->Refresh();
}

void RegisterDeliveryUI::SelectProductBtnClick(int idx) {
  if (_viewMode || idx < 0 || idx >= Products::kCount) return;
  ProductIdx = idx;
  UpdateInfo();
}

void RegisterDeliveryUI::UnitChangeBtnClick(int) {
  EditPickedUpPanel->UnitsLowered(Units());
  UpdateInfo();
}

void RegisterDeliveryUI::SaveBtnClick() {
  if (_alreadyOnOperation || _inspectOnly) return;
  const std::string place = Payload::FieldText(DeliverySiteEd->Text());
  if (Units() < 1) {
    ShowMessage("Revisa el número de unidades");
    return;
  }
  if (Text::IsBlank(place)) {
    ShowMessage("Revisa la ubicación de entrega");
    return;
  }
  if (!Photo()->CheckRequired(CurrentTitle())) return;
  _alreadyOnOperation = true;
  SiteNamesSR->Remember(place);
  PickedUpKeypad& empties = *EditPickedUpPanel;
  if (empties.PickedUp == Units()) empties.PickedUpCause.clear();
  if (!_editMode) {
    Controller().RegisterOperation(Operations::SALE_NO_PAYMENT,
                                   Photo()->FormPayload(Payload::WriteDelivery(place, empties.PickedUpCause)),
                                   ProductIdx + 1, Decimal(), Units(), empties.PickedUp);
    return;
  }
  // The update carries the delivery as it is to become; the cached one
  // stays as the server has it until the refresh after a success, so that a
  // refused update shows nothing the server does not hold. In view mode only
  // the photo can change: the rest goes back as the server holds it.
  Models::Activity delivery = *_currentActivity;
  if (!_viewMode) {
    delivery.product = ProductIdx + 1;
    delivery.units = Units();
    delivery.saleWOPickup = empties.PickedUp;
    delivery.payload = Payload::WriteDelivery(place, empties.PickedUpCause);
  }
  Controller().UpdateOperation(delivery, Photo()->FormPayload(delivery.payload), delivery.product, Decimal(),
                               delivery.units, delivery.saleWOPickup);
}

}  // namespace Velmora
