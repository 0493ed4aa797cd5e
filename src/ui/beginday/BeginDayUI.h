#pragma once

#include <string>

#include "scene/Button.h"
#include "scene/Dropdown.h"
#include "scene/Label.h"
#include "ui/forms/LoadQuantities.h"
#include "ui/forms/OperationForm.h"

namespace Velmora {

// The begin-day form: the load taken on at a depot (seven quantities), the
// depot, and the photo of the consignment note, registered as a BEGIN_DAY.
// An opened begin-day is corrected here too, or, while nothing but
// incidences followed it, only given a new photo (quantities, depot and
// vehicle locked); it can be deleted while it is the newest activity.
class BeginDayUI : public OperationForm {
 public:
  // The depot list's first option: no depot chosen.
  static constexpr const char* kNoDepotOption = "Seleccione un almacén";

  BeginDayUI();

  // Save and Save-edit: checks the load, the depot, the vehicle and the
  // photo, then registers or updates.
  void SaveBtnClick() override;
  // The vehicle button: the vehicle change screen, which comes back to a new
  // begin-day on the new vehicle. Refused in photo-only mode.
  void ChangeVehicle();

  LoadQuantities* Load() const { return _load; }

  Scene::Label* DayLabel = nullptr;
  Scene::Label* PlateLabel = nullptr;
  Scene::Button* ChangeVehicleBtn = nullptr;
  Scene::Dropdown* siteEd = nullptr;

 protected:
  void FillForm() override;

 private:
  void BuildLayout();
  // The fixed first option, then one per cached depot, the first chosen.
  void FillDepots();
  // The option of the depot a stored payload names, or the first one.
  void SelectStoredDepot(const std::string& stored);

  LoadQuantities* _load = nullptr;
};

}  // namespace Velmora
