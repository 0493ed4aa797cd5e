#pragma once

#include <memory>
#include <string>

#include "model/Enumerations.h"
#include "model/Vehicle.h"
#include "scene/Button.h"
#include "scene/Label.h"
#include "scene/ScrollList.h"
#include "scene/ToggleGroup.h"
#include "scene/VerticalList.h"
#include "ui/shell/Section.h"

namespace Velmora {

class HeaderUI;
class VehicleItemUI;

// The vehicle change screen: the vehicles that have no driver, one of which
// the driver chooses and confirms; the controller then moves the driver to
// it and returns where the screen was opened from.
class VehicleChangeUI : public Section {
 public:
  VehicleChangeUI();

  // The screen's show, then the list built again.
  void Show() override;
  void UpdateInfo();
  void Clear();
  void AddVehicle(const std::shared_ptr<Models::Vehicle>& v);
  void ResetScroll();

  // Asks to confirm the chosen vehicle (or says none is chosen).
  void SaveBtnClick();
  void SaveBtnClickContinue(DialogResult result);
  // Always to the dashboard, wherever the screen was opened from.
  void BackBtnClick();

  HeaderUI* header = nullptr;
  Scene::Label* TitleLabel = nullptr;
  Scene::Label* CurrentVehicleLabel = nullptr;
  Scene::ScrollList* VehiclesSR = nullptr;
  Scene::VerticalList* grid = nullptr;
  Scene::Label* EmptyLabel = nullptr;
  Scene::Button* BackBtn = nullptr;
  Scene::Button* SaveBtn = nullptr;
  // The vehicle chosen at the last save.
  std::shared_ptr<Models::Vehicle> selectedVehicle;
  const std::string sectionTitle = "Cambiar vehículo";

 private:
  void BuildLayout();

  // The list's group: one row on at a time.
  std::shared_ptr<Scene::ToggleGroup> _currentTG = Scene::ToggleGroup::Create();
};

}  // namespace Velmora
