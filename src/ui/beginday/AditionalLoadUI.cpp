/*
 * Runs the additional-load form: FillForm shows either the stored load being opened or a zeroed
 * one for today, and SaveBtnClick checks the entries and hands them to SaveDayRecord as payload
 * text. _currentActivity selects between the two, and _viewMode locks the quantities and skips
 * their check.
 */
#include "ui/beginday/AditionalLoadUI.h"

#include "api/VelmoraApi.h"
#include "core/DateTime.h"
#include "model/Payload.h"
#include "platform/Services.h"
#include "ui/shell/Instance.h"
#include "ui/shell/Manager.h"

namespace Velmora {
namespace {

FormRules AditionalLoadRules() {
  FormRules rules;
  rules.sectionTitle = "CARGA ADICIONAL";
  rules.editTitle = "ED. CARGA ADICIONAL";
  // Photo-only mode keeps the plain title.
  rules.saveEdit = FooterButton::InEditAndView;
  rules.deleteButton = FooterButton::Never;
  rules.back = BackRule::Dashboard;
  return rules;
}

}  // namespace

AditionalLoadUI::AditionalLoadUI() : OperationForm(AditionalLoadRules()) { BuildLayout(); }

void AditionalLoadUI::FillForm() {
  // Everything is reset first, so a vehicle that is not found leaves blank labels and not those of
  // an earlier opening.
  dayLabel->SetText("");
  vehicleLabel->SetText("");
  siteLabel->SetText("");
  _load->SetAll("0");
  _load->SetReadOnly(false);
  VelmoraApi& api = Api();
  std::shared_ptr<Models::Vehicle> vehicle;
  if (const auto& load = _currentActivity) {
    dayLabel->SetText(load->activityDate);
    // The vehicle stored with the load, which need not be the current one.
    vehicle = api.GetLocalVehicle(load->vehicle);
    _load->Set(Payload::ReadQuantities(load->payload));
    _load->SetReadOnly(_viewMode);
  } else {
    dayLabel->SetText(FormatDate(Instance::Services(*this).clock.Now(), DateFormat::DisplayDate));
    vehicle = api.currentVehicle;
  }
  if (vehicle) {
    vehicleLabel->SetText(vehicle->plate);
    siteLabel->SetText(vehicle->siteName);
  }
}

void AditionalLoadUI::SaveBtnClick() {
  if (_alreadyOnOperation) return;
  // Whole numbers of cylinders only: an empty, negative or broken quantity
  // would reach the vehicle's stock as something the driver never loaded.
  if (!_viewMode && !_load->AllWholeNumbers()) {
    ShowMessage("Compruebe que ha indicado la carga", "Carga adicional");
    return;
  }
  if (!Photo()->CheckRequired(CurrentTitle())) return;
  // Set only once the checks pass: after a refused save the driver can correct the form and press
  // again.
  _alreadyOnOperation = true;
  SaveDayRecord(Operations::ADITIONAL_LOAD, Payload::WriteAdditionalLoad(_load->Read()));
}

}  // namespace Velmora
