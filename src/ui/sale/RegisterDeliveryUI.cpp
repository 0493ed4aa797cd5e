#include "ui/sale/RegisterDeliveryUI.h"

#include <string>

#include "api/VelmoraApi.h"
#include "core/Text.h"
#include "model/Payload.h"
#include "ui/shell/Manager.h"

namespace Velmora {
namespace {

constexpr const char* kSectionTitle = "VENTA SIN COBRO";

FormRules DeliveryRules() {
  FormRules rules;
  rules.sectionTitle = kSectionTitle;
  // The std::string is needed because two C strings cannot be joined with +.
  rules.editTitle = std::string("ED. ") + kSectionTitle;
  rules.viewTitle = std::string("VER ") + kSectionTitle;
  rules.saveEdit = FooterButton::InEditAndView;  // a new photo in view mode
  rules.deleteButton = FooterButton::InEdit;
  rules.back = BackRule::ByMode;
  rules.deleteQuestion = "¿Desea eliminar esta VENTA SIN COBRO?.\n\n";
  return rules;
}

}  // namespace

RegisterDeliveryUI::RegisterDeliveryUI() : ProductForm(DeliveryRules(), "Esta venta sin cobro") { BuildLayout(); }

void RegisterDeliveryUI::FillForm() {
  const auto& delivery = _currentActivity;
  const Payload::Delivery stored = delivery ? Payload::ReadDelivery(delivery->payload) : Payload::Delivery{};
  FillProduct(stored.cause);
  DeliverySiteEd->SetText(stored.place);
  DeliverySiteEd->SetReadOnly(_viewMode);
  // A delivery that can only be looked at says why where the places would
  // be offered.
  SiteNamesSR->SetActive(!_inspectOnly);
}

void RegisterDeliveryUI::UpdateInfo() {
  OperationForm::UpdateInfo();
  ProductButtons->Select(ProductIdx);
  // Without a vehicle nothing is available, not even the opened delivery's
  // own units.
  ApplyStock(Editing());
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
  // In view mode only the photo can change: the rest goes back as the
  // server holds it.
  Models::Activity delivery = *_currentActivity;
  if (!_viewMode) {
    delivery.product = ProductIdx + 1;
    delivery.units = Units();
    delivery.saleWOPickup = empties.PickedUp;
    delivery.payload = Payload::WriteDelivery(place, empties.PickedUpCause);
  }
  SendUpdate(delivery, Photo()->FormPayload(delivery.payload), Decimal());
}

}  // namespace Velmora
