/*
 * Fills the list of free vehicles from the API's data and turns the chosen row into a change
 * request. Each Show rebuilds the rows through UpdateInfo. Saving looks for the row that is on,
 * keeps its vehicle in selectedVehicle and asks for confirmation; the dialog's answer arrives
 * later in SaveBtnClickContinue, which passes that vehicle to the controller.
 */
#include "ui/vehicle/VehicleChangeUI.h"

#include "api/VelmoraApi.h"
#include "ui/shell/DialogUI.h"
#include "ui/shell/HeaderUI.h"
#include "ui/shell/Instance.h"
#include "ui/shell/Manager.h"
#include "ui/vehicle/VehicleItemUI.h"

namespace Velmora {

using Sections = ZidodAzuvuzaAppSections;

VehicleChangeUI::VehicleChangeUI() { BuildLayout(); }

void VehicleChangeUI::Show() {
  Section::Show();
  UpdateInfo();
}

void VehicleChangeUI::UpdateInfo() {
  if (header != nullptr) header->UpdateInfo();
  const VelmoraApi& api = Instance::Api(*this);
  const auto& current = api.currentVehicle;
  CurrentVehicleLabel->SetText(current ? current->plate + (current->description.empty() ? "" : "  ·  " +
                                                                                                     current->description)
                                       : "Ninguno");
  Clear();
  for (const auto& vehicle : api.Vehicles) {
    // The driver's own vehicle has the driver assigned, so it is not offered.
    if (vehicle && vehicle->driver <= 0) AddVehicle(vehicle);
  }
  // Judged by the rows and not by api.Vehicles, so the notice also shows when vehicles exist but
  // all have a driver.
  EmptyLabel->SetActive(grid->ActiveRows().empty());
  ResetScroll();
}

void VehicleChangeUI::Clear() {
  grid->Clear();
  _currentTG->SetAllTogglesOff();
}

void VehicleChangeUI::AddVehicle(const std::shared_ptr<Models::Vehicle>& v) {
  if (auto* row = grid->AddRowAs<VehicleItemUI>()) {
    row->VehicleToggle->SetGroup(_currentTG);
    row->Config(v);
  }
}

void VehicleChangeUI::ResetScroll() { VehiclesSR->ScrollToTop(); }

void VehicleChangeUI::SaveBtnClick() {
  // Said before the question: there is nothing to confirm offline.
  if (Instance::Controller(*this).RefuseOffline("Cambiar vehículo")) return;
  // Dropped first, so that a save with no row chosen cannot go on with the vehicle of an earlier
  // save.
  selectedVehicle.reset();
  for (VehicleItemUI* row : grid->ActiveRowsAs<VehicleItemUI>()) {
    if (row->IsChosen()) {
      // The shared pointer keeps the vehicle alive even if the list is rebuilt while the question
      // is open.
      selectedVehicle = row->currentVehicle;
      break;
    }
  }
  DialogUI& dialog = *Instance::Controller(*this).Dialog;
  if (!selectedVehicle) {
    dialog.ShowDialog("Debes seleccionar un vehículo disponible de la lista", sectionTitle);
    return;
  }
  // The callback captures this, so the screen must outlive the open question.
  dialog.ShowDialog("¿Quieres cambiar tu vehículo actual al vehículo " + selectedVehicle->plate + "?\n\n", sectionTitle,
                    DialogType::QUESTION, [this](DialogResult result) { SaveBtnClickContinue(result); });
}

void VehicleChangeUI::SaveBtnClickContinue(DialogResult result) {
  // Any answer but OK leaves the vehicle as it is. The pointer is tested again because it is a
  // member that may have been reset since the question was asked.
  if (result != DialogResult::OK || !selectedVehicle) return;
  Instance::Controller(*this).ChangeVehicle(*selectedVehicle);
}

void VehicleChangeUI::BackBtnClick() {
  Instance::Controller(*this).ChangeSection(Sections::Dashboard, Sections::None);
}

}  // namespace Velmora
