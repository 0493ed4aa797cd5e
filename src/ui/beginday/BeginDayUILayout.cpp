/*
 * Builds the begin-day form's controls, called from the constructor, and stores them in the
 * members that FillForm and SaveBtnClick use later. The column places the day card, the depot list
 * and the load area one under another, so the order of the calls is the order on screen. The day,
 * the plate and the depot options are left for FillForm, as they depend on what is opened.
 */
#include "ui/beginday/BeginDayUI.h"
#include "ui/beginday/LoadArea.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {

using Scene::HorizontalAlign;

constexpr float kCaptionWidth = 230;
constexpr float kInfoRowHeight = 100;
constexpr float kChangeVehicleWidth = 300;
// The day row and the vehicle row with a gap above and below; keep it in step with vehicleTop in
// BuildLayout.
constexpr float kDayCardHeight = Style::kGap + kInfoRowHeight + Style::kTouchTarget + Style::kGap;

}  // namespace

void BeginDayUI::BuildLayout() {
  Scene::Node* body = Body();
  Widgets::Stack column(body);

  // The day and the vehicle it opens on.
  auto* dayCard = column.Add(Widgets::AddCard(body, "DayCard"), kDayCardHeight);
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
  // The right inset keeps free the button's 300 and a gap on each side of it, so a long plate is
  // cut short before the button.
  PlateLabel->StretchTop(vehicleTop, Style::kTouchTarget, 2 * Style::kGap + kCaptionWidth,
                         2 * Style::kGap + kChangeVehicleWidth);
  PlateLabel->SetWrap(false);
  PlateLabel->SetElide(true);
  ChangeVehicleBtn = Widgets::AddButton(dayCard, "ChangeVehicleBtn", "Cambiar", Widgets::ButtonKind::Secondary);
  // Both anchors sit on the right edge, so the negative offsets count leftwards from it and the
  // button keeps its width whatever the card's.
  ChangeVehicleBtn->SetAnchors({1, 0}, {1, 0});
  ChangeVehicleBtn->SetOffsets({-(Style::kGap + kChangeVehicleWidth), vehicleTop},
                               {-Style::kGap, vehicleTop + Style::kTouchTarget});
  ChangeVehicleBtn->onClick.AddListener([this] { ChangeVehicle(); });

  // The depot the load comes from.
  column.AddCaption("DepotCaption", "Almacén de carga", Style::kCaptionHeight, Style::kGap / 2);
  siteEd = column.Add(body->AddChild<Scene::Dropdown>("siteEd"), Style::kInputHeight);

  // The load, then the photo of the consignment note; moved up, they cover
  // the day and the depot.
  const LoadArea load = LoadArea::Build(*this, column, "Carga");
  _load = load.load;
  AddPhoto(load.photoButtons, PhotoAttachment::Member::ConsignmentNote(_sectionTitle));
}

}  // namespace Velmora
