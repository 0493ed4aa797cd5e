/*
 * Lays out the vehicle change screen inside the common screen frame: the current vehicle's card on
 * top, a caption and the scrolling list below it, and two buttons in the footer. The heights above
 * the list are constants added together, so the card, the caption and the list stay in step when
 * one changes. The nodes go into the members that the rest of the class fills, and the row type
 * set here is the one it asks the list for.
 */
#include "ui/shell/ScreenFrame.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"
#include "ui/vehicle/VehicleChangeUI.h"
#include "ui/vehicle/VehicleItemUI.h"

namespace Velmora {
namespace {

constexpr float kCaptionHeight = 50;
// Two lines: plate and description may be long.
constexpr float kCurrentLabelHeight = 110;
// The caption and the label take 50 + 110 = 160, with a gap above and another below.
constexpr float kCurrentCardHeight = Style::kGap + kCaptionHeight + kCurrentLabelHeight + Style::kGap;
// The card, a gap, the list's caption and half a gap: 210 plus three and a half gaps in all. The
// caption over the list is placed with the same terms, so change both together.
constexpr float kListTop = kCurrentCardHeight + Style::kGap + kCaptionHeight + Style::kGap / 2;

}  // namespace

void VehicleChangeUI::BuildLayout() {
  ScreenFrame frame = ScreenFrame::Build(*this, "CAMBIAR VEHÍCULO");
  SetScreenRect(frame.panel);
  header = frame.header;
  TitleLabel = frame.title;
  Scene::Node* body = frame.body;

  // The vehicle the driver is on now.
  auto* currentCard = Widgets::AddCard(body, "CurrentVehicleCard");
  currentCard->StretchTop(0, kCurrentCardHeight, Style::kMargin, Style::kMargin);
  Widgets::AddCaption(currentCard, "CurrentVehicleCaption", "Vehículo actual")
      ->StretchTop(Style::kGap, kCaptionHeight, Style::kGap, Style::kGap);
  CurrentVehicleLabel = Widgets::AddLabel(currentCard, "CurrentVehicleLabel", "", Style::kBodySize, true);
  CurrentVehicleLabel->StretchTop(Style::kGap + kCaptionHeight, kCurrentLabelHeight, Style::kGap, Style::kGap);
  CurrentVehicleLabel->SetAlignment(Scene::HorizontalAlign::Left, Scene::VerticalAlign::Top);
  CurrentVehicleLabel->SetElide(true);

  // The free vehicles, one row each.
  Widgets::AddCaption(body, "FreeVehiclesCaption", "Vehículos libres: elija uno")
      ->StretchTop(kCurrentCardHeight + Style::kGap, kCaptionHeight, Style::kMargin, Style::kMargin);
  auto* listCard = Widgets::AddCard(body, "VehiclesCard");
  listCard->Stretch({Style::kMargin, kListTop, Style::kMargin, Style::kGap});
  VehiclesSR = listCard->AddChild<Scene::ScrollList>("VehiclesSR");
  // The insets at top and bottom keep the rows away from the card's rounded corners.
  VehiclesSR->Stretch({0, Style::kRadius / 2, 0, Style::kRadius / 2});
  grid = VehiclesSR->AddChild<Scene::VerticalList>("grid");
  grid->StretchTop(0, 0);
  // Must stay the type that AddVehicle passes to AddRowAs, since AddVehicle skips a row it gets
  // back as null.
  grid->SetRowTemplate<VehicleItemUI>("VehicleItem");
  VehiclesSR->SetContent(grid);
  EmptyLabel = Widgets::AddLabel(listCard, "EmptyLabel", "No hay ningún vehículo libre en este momento.",
                                 Style::kBodySize);
  EmptyLabel->StretchTop(Style::kMargin, 2 * Style::kTouchTarget, Style::kMargin, Style::kMargin);
  EmptyLabel->SetAlignment(Scene::HorizontalAlign::Center);
  EmptyLabel->SetColor(Style::kTextSecondary);
  // Hidden until UpdateInfo has counted the rows.
  EmptyLabel->SetActive(false);

  BackBtn = Widgets::AddButton(frame.footer, "BackBtn", "Volver", Widgets::ButtonKind::Secondary);
  // Each button is anchored to one half of the footer and stops half a gap short of the middle,
  // which leaves one whole gap between the two. Right and bottom offsets are negative to move
  // inwards.
  BackBtn->SetAnchors({0, 0}, {0.5f, 1});
  BackBtn->SetOffsets({Style::kMargin, Style::kGap}, {-Style::kGap / 2, -Style::kGap});
  BackBtn->onClick.AddListener([this] { BackBtnClick(); });
  SaveBtn = Widgets::AddButton(frame.footer, "SaveBtn", "Cambiar");
  SaveBtn->SetAnchors({0.5f, 0}, {1, 1});
  SaveBtn->SetOffsets({Style::kGap / 2, Style::kGap}, {-Style::kMargin, -Style::kGap});
  SaveBtn->onClick.AddListener([this] { SaveBtnClick(); });
}

}  // namespace Velmora
