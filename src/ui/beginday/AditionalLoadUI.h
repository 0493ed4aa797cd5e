#pragma once

#include <string>

#include "scene/Label.h"
#include "ui/forms/LoadQuantities.h"
#include "ui/forms/OperationForm.h"

namespace Velmora {

// The additional load: stock taken on during the day after the begin-day
// (seven quantities) with the photo of its consignment note, registered as
// an ADITIONAL_LOAD. An opened one is corrected here ("ED. CARGA
// ADICIONAL"), or, once its day is closed, only given a new photo (the
// quantities locked). It cannot be deleted, and back always leads to the
// dashboard.
class AditionalLoadUI : public OperationForm {
 public:
  AditionalLoadUI();

  // Save and Save-edit: checks the load (not in photo-only mode) and the
  // photo, then registers or updates.
  void SaveBtnClick() override;

  LoadQuantities* Load() const { return _load; }

  Scene::Label* dayLabel = nullptr;
  Scene::Label* vehicleLabel = nullptr;
  // The site of the vehicle.
  Scene::Label* siteLabel = nullptr;

 protected:
  void FillForm() override;

 private:
  void BuildLayout();

  LoadQuantities* _load = nullptr;
};

}  // namespace Velmora
