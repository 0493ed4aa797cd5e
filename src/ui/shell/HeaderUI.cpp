/*
 * Builds a bar with the clock on the left and two stacked lines, driver over vehicle, on the
 * right. The clock is rewritten in each update, while the other two lines change only through
 * UpdateInfo, which runs on enable or when a caller asks. Enabling and disabling also report the
 * header to the menu manager, so that it knows which header is on show.
 */
#include "ui/shell/HeaderUI.h"

#include "api/VelmoraApi.h"
#include "scene/Runtime.h"
#include "ui/shell/Instance.h"
#include "ui/shell/Style.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/Widgets.h"

namespace Velmora {

HeaderUI::HeaderUI() {
  auto* bar = Widgets::AddFill(this, "Bar", Style::kPrimary);
  bar->Stretch();
  // The menu and back buttons of the menu manager sit on the left.
  TimeLabel = Widgets::AddLabel(this, "TimeLabel", "", Style::kSecondarySize, true);
  TimeLabel->SetAnchors({0, 0}, {0.5f, 1});
  TimeLabel->SetOffsets({Style::kTouchTarget + 2 * Style::kGap, 0}, {0, 0});
  TimeLabel->SetColor(Style::kOnPrimary);
  DriverLabel = Widgets::AddLabel(this, "DriverLabel", "", Style::kSecondarySize, true);
  // The driver's text sits at the bottom of the upper half and the vehicle's at the top of the
  // lower half, so the two lines meet in the middle of the bar.
  DriverLabel->SetAnchors({0.4f, 0}, {1, 0.5f});
  DriverLabel->SetOffsets({0, 16}, {-Style::kMargin, 0});
  DriverLabel->SetAlignment(Scene::HorizontalAlign::Right, Scene::VerticalAlign::Bottom);
  DriverLabel->SetColor(Style::kOnPrimary);
  DriverLabel->SetWrap(false);
  VehicleLabel = Widgets::AddLabel(this, "VehicleLabel", "", Style::kSecondarySize);
  VehicleLabel->SetAnchors({0.4f, 0.5f}, {1, 1});
  VehicleLabel->SetOffsets({0, 0}, {-Style::kMargin, -16});
  VehicleLabel->SetAlignment(Scene::HorizontalAlign::Right, Scene::VerticalAlign::Top);
  VehicleLabel->SetColor(Style::kOnPrimary);
  VehicleLabel->SetWrap(false);
}

void HeaderUI::Update(double) {
  if (const auto* runtime = GetRuntime()) {
    TimeLabel->SetText(FormatDate(runtime->WallClock().Now(), DateFormat::DisplayMinutes));
  }
}

void HeaderUI::OnEnable() {
  if (GetRuntime() == nullptr) return;
  if (auto* menus = GetRuntime()->Get<UIManager>()) menus->HeaderShown(this, true);
  UpdateInfo();
}

void HeaderUI::OnDisable() {
  if (GetRuntime() == nullptr) return;
  if (auto* menus = GetRuntime()->Get<UIManager>()) menus->HeaderShown(this, false);
}

void HeaderUI::UpdateInfo() {
  // Cleared first because several paths below write nothing: no connected user, DAY_ACTIVE without
  // a vehicle, and OTHER. Without this the previous driver or plate would remain.
  VehicleLabel->SetText("");
  DriverLabel->SetText("");
  // Instance::Api throws when the scene or the client is absent, so both are tested before it is
  // called.
  if (GetRuntime() == nullptr || GetRuntime()->Get<VelmoraApi>() == nullptr) return;
  VelmoraApi& api = Instance::Api(*this);
  if (api.connectedUser) DriverLabel->SetText(api.connectedUser->name + " " + api.connectedUser->surname);
  switch (api.currentDriverState) {
    case DriverState::READY_TO_OPEN: VehicleLabel->SetText("---"); break;
    case DriverState::DAY_NOT_CLOSED: VehicleLabel->SetText("DIA NO CERRADO"); break;
    case DriverState::DAY_ACTIVE:
      if (api.currentVehicle) VehicleLabel->SetText(api.currentVehicle->plate);
      break;
    case DriverState::OTHER: break;
  }
}

}  // namespace Velmora
