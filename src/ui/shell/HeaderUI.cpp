/*
 * Draws the header bar and keeps its three labels current. The constructor lays out the clock and
 * the two name lines; Update rewrites the clock, while driver and vehicle change only in
 * UpdateInfo, which runs when the header is enabled or when someone calls it. Showing and hiding
 * are also reported to the menu manager.
 */
#include "ui/shell/HeaderUI.h"

#include "api/VelmoraApi.h"
#include "scene/Runtime.h"
#include "ui/shell/Instance.h"
#include "ui/shell/Style.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {
// "dd/MM/yyyy HH:mm" in bold secondary text, with a little to spare.
constexpr float kTimeWidth = 370;
constexpr float kNamesPadding = 4;
}  // namespace

HeaderUI::HeaderUI() {
  // Added first so that the labels draw on top of it.
  auto* bar = Widgets::AddFill(this, "Bar", Style::kPrimary);
  bar->Stretch();
  // The menu and back buttons of the menu manager sit on the left, then the
  // clock; driver and vehicle on the right, below the strip the development
  // server's label takes along the top edge.
  const float textLeft = Style::kTouchTarget + 2 * Style::kGap;
  TimeLabel = Widgets::AddLabel(this, "TimeLabel", "", Style::kSecondarySize, true);
  TimeLabel->SetAnchors({0, 0}, {0, 1});
  TimeLabel->SetOffsets({textLeft, Style::kBannerHeight}, {textLeft + kTimeWidth, 0});
  TimeLabel->SetColor(Style::kOnPrimary);
  TimeLabel->SetWrap(false);
  const float namesLeft = textLeft + kTimeWidth + Style::kGap;
  // Driver and vehicle share the height under the strip evenly, less the padding above and below:
  // if 100 units were left, each line would get (100 - 8) / 2 = 46.
  const float line = (Style::kHeaderHeight - Style::kBannerHeight - 2 * kNamesPadding) / 2;
  DriverLabel = Widgets::AddLabel(this, "DriverLabel", "", Style::kSecondarySize, true);
  DriverLabel->SetAnchors({0, 0}, {1, 0});
  DriverLabel->SetOffsets({namesLeft, Style::kBannerHeight + kNamesPadding},
                          {-Style::kMargin, Style::kBannerHeight + kNamesPadding + line});
  DriverLabel->SetAlignment(Scene::HorizontalAlign::Right, Scene::VerticalAlign::Bottom);
  DriverLabel->SetColor(Style::kOnPrimary);
  DriverLabel->SetWrap(false);
  // The names have a fixed width and no wrapping, so a long one is shortened rather than running
  // into the clock.
  DriverLabel->SetElide(true);
  VehicleLabel = Widgets::AddLabel(this, "VehicleLabel", "", Style::kSecondarySize);
  VehicleLabel->SetAnchors({0, 0}, {1, 0});
  VehicleLabel->SetOffsets({namesLeft, Style::kBannerHeight + kNamesPadding + line},
                           {-Style::kMargin, Style::kBannerHeight + kNamesPadding + 2 * line});
  VehicleLabel->SetAlignment(Scene::HorizontalAlign::Right, Scene::VerticalAlign::Top);
  VehicleLabel->SetColor(Style::kOnPrimary);
  VehicleLabel->SetWrap(false);
  VehicleLabel->SetElide(true);
}

void HeaderUI::Update(double) {
  if (const auto* runtime = GetRuntime()) {
    TimeLabel->SetText(FormatDate(runtime->WallClock().Now(), DateFormat::DisplayMinutes));
  }
}

void HeaderUI::OnEnable() {
  // Outside a scene there is neither a menu manager nor a client to ask.
  if (GetRuntime() == nullptr) return;
  if (auto* menus = GetRuntime()->Get<UIManager>()) menus->HeaderShown(this, true);
  UpdateInfo();
}

void HeaderUI::OnDisable() {
  if (GetRuntime() == nullptr) return;
  if (auto* menus = GetRuntime()->Get<UIManager>()) menus->HeaderShown(this, false);
}

std::string HeaderUI::DriverName(const Models::User* user) {
  if (user == nullptr) return {};
  // With one part missing the space is left out, so "Ana" without a surname does not become "Ana
  // ".
  if (user->name.empty() || user->surname.empty()) return user->name + user->surname;
  return user->name + " " + user->surname;
}

void HeaderUI::UpdateInfo() {
  // Both texts are cleared first, so no early return or unhandled case leaves the previous driver
  // or plate standing.
  VehicleLabel->SetText("");
  DriverLabel->SetText("");
  if (GetRuntime() == nullptr || GetRuntime()->Get<VelmoraApi>() == nullptr) return;
  VelmoraApi& api = Instance::Api(*this);
  DriverLabel->SetText(DriverName(api.connectedUser.get()));
  switch (api.currentDriverState) {
    case DriverState::READY_TO_OPEN: VehicleLabel->SetText("---"); break;
    case DriverState::DAY_NOT_CLOSED: VehicleLabel->SetText("DIA NO CERRADO"); break;
    case DriverState::DAY_ACTIVE:
      // An active day without a vehicle keeps the label empty, as OTHER does.
      if (api.currentVehicle) VehicleLabel->SetText(api.currentVehicle->plate);
      break;
    case DriverState::OTHER: break;
  }
}

}  // namespace Velmora
