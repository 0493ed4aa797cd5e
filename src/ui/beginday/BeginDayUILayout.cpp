#include "ui/beginday/BeginDayUI.h"
#include "ui/forms/KeyboardAdjust.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {

using Scene::HorizontalAlign;

constexpr float kCaptionHeight = 50;
constexpr float kCaptionWidth = 230;
constexpr float kInfoRowHeight = 100;
constexpr float kChangeVehicleWidth = 300;
constexpr float kDayCardHeight = Style::kGap + kInfoRowHeight + Style::kTouchTarget + Style::kGap;
constexpr float kDepotTop = kDayCardHeight + Style::kGap;
// The load and the photo; while the soft keyboard is up this area moves to
// the top of the body, over the day and the depot.
constexpr float kLoadAreaTop = kDepotTop + kCaptionHeight + Style::kGap / 2 + Style::kInputHeight + Style::kGap;
constexpr float kLoadRowHeight = 150;
constexpr float kLoadHeight = 4 * kLoadRowHeight;

}  // namespace

void BeginDayUI::BuildLayout() {
  Scene::Node* body = Body();

  // The day and the vehicle it opens on.
  auto* dayCard = Widgets::AddCard(body, "DayCard");
  dayCard->StretchTop(0, kDayCardHeight, Style::kMargin, Style::kMargin);
  auto* dayCaption = Widgets::AddCaption(dayCard, "DayCaption", "Fecha");
  dayCaption->SetOffsets({Style::kGap, Style::kGap}, {Style::kGap + kCaptionWidth, Style::kGap + kInfoRowHeight});
  DayLabel = Widgets::AddLabel(dayCard, "DayLabel", "", Style::kBodySize, true);
  DayLabel->StretchTop(Style::kGap, kInfoRowHeight, 2 * Style::kGap + kCaptionWidth, Style::kGap);
  DayLabel->SetWrap(false);
  const float vehicleTop = Style::kGap + kInfoRowHeight;
  auto* vehicleCaption = Widgets::AddCaption(dayCard, "VehicleCaption", "Vehículo");
  vehicleCaption->SetOffsets({Style::kGap, vehicleTop},
                             {Style::kGap + kCaptionWidth, vehicleTop + Style::kTouchTarget});
  PlateLabel = Widgets::AddLabel(dayCard, "PlateLabel", "", Style::kBodySize, true);
  PlateLabel->StretchTop(vehicleTop, Style::kTouchTarget, 2 * Style::kGap + kCaptionWidth,
                         2 * Style::kGap + kChangeVehicleWidth);
  PlateLabel->SetWrap(false);
  PlateLabel->SetElide(true);
  ChangeVehicleBtn = Widgets::AddButton(dayCard, "ChangeVehicleBtn", "Cambiar", Widgets::ButtonKind::Secondary);
  ChangeVehicleBtn->SetAnchors({1, 0}, {1, 0});
  ChangeVehicleBtn->SetOffsets({-(Style::kGap + kChangeVehicleWidth), vehicleTop},
                               {-Style::kGap, vehicleTop + Style::kTouchTarget});
  ChangeVehicleBtn->onClick.AddListener([this] { ChangeVehicle(); });

  // The depot the load comes from.
  auto* depotCaption = Widgets::AddCaption(body, "DepotCaption", "Almacén de carga");
  depotCaption->StretchTop(kDepotTop, kCaptionHeight, Style::kMargin, Style::kMargin);
  siteEd = body->AddChild<Scene::Dropdown>("siteEd");
  siteEd->StretchTop(kDepotTop + kCaptionHeight + Style::kGap / 2, Style::kInputHeight, Style::kMargin,
                     Style::kMargin);

  // The load, then the photo of the consignment note.
  auto* loadArea = Widgets::AddFill(body, "LoadArea", Style::kBackground);
  loadArea->Stretch({0, kLoadAreaTop, 0, 0});
  auto* loadCaption = Widgets::AddCaption(loadArea, "LoadCaption", "Carga");
  loadCaption->StretchTop(0, kCaptionHeight, Style::kMargin, Style::kMargin);
  _load = loadArea->AddChild<LoadQuantities>("Load");
  _load->StretchTop(kCaptionHeight, kLoadHeight, Style::kMargin - Style::kGap / 2, Style::kMargin - Style::kGap / 2);
  const float photoTop = kCaptionHeight + kLoadHeight + Style::kGap;
  auto* photoCaption = Widgets::AddCaption(loadArea, "PhotoCaption", "Foto de la Carta de Porte");
  photoCaption->StretchTop(photoTop, kCaptionHeight, Style::kMargin, Style::kMargin);
  auto* photoRow = loadArea->AddChild<Scene::Node>("PhotoButtons");
  photoRow->StretchTop(photoTop + kCaptionHeight + Style::kGap / 2, Style::kTouchTarget, Style::kMargin,
                       Style::kMargin);
  AddChild<KeyboardAdjust>("KeyboardAdjust", TitleLabel, loadArea, 0.0f, kLoadAreaTop);

  AddPhoto(photoRow, PhotoAttachment::Member::ConsignmentNote(_sectionTitle));
}

}  // namespace Velmora
