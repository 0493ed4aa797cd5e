/*
 * Builds one row of the vehicle list and paints it by the state of its switch. The labels are
 * children of the switch, which covers the row except for its side padding. Config loads a vehicle
 * into the row and resets the choice; from then on the switch's change event drives the colour
 * through ShowChosen.
 */
#include "ui/vehicle/VehicleItemUI.h"

#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {

constexpr float kRowHeight = 160;
// Where the labels start: right of the switch's round indicator.
constexpr float kTextLeft = Style::kRowPadding + 72 + Style::kGap;
// The chosen row's fill; the indicator's dot says it without colour too.
const Scene::Color kChosenFill = Scene::Color::Hex("#DCE8F5");

}  // namespace

VehicleItemUI::VehicleItemUI() : Scene::Image(Style::kCard) {
  SetHeight(kRowHeight);
  VehicleToggle = AddChild<Scene::Toggle>("VehicleToggle");
  VehicleToggle->Stretch({Style::kRowPadding, 0, Style::kRowPadding, 0});
  VehicleToggle->onValueChanged.AddListener([this](bool on) { ShowChosen(on); });
  VehiclePlate = Widgets::AddLabel(VehicleToggle, "VehiclePlate", "", Style::kBodySize, true);
  // The plate takes the upper half, aligned to its bottom, and the description the lower half,
  // aligned to its top, so the two texts meet around the row's middle.
  VehiclePlate->SetAnchors({0, 0}, {1, 0.5f});
  // kTextLeft is measured from the row's edge, but the switch is already inset by kRowPadding.
  // Taking that off leaves 72 + kGap inside the switch.
  VehiclePlate->SetOffsets({kTextLeft - Style::kRowPadding, 12}, {0, 0});
  VehiclePlate->SetAlignment(Scene::HorizontalAlign::Left, Scene::VerticalAlign::Bottom);
  VehiclePlate->SetWrap(false);
  VehiclePlate->SetElide(true);
  VehicleDescription = Widgets::AddLabel(VehicleToggle, "VehicleDescription", "", Style::kSecondarySize);
  VehicleDescription->SetAnchors({0, 0.5f}, {1, 1});
  VehicleDescription->SetOffsets({kTextLeft - Style::kRowPadding, 4}, {0, -12});
  VehicleDescription->SetAlignment(Scene::HorizontalAlign::Left, Scene::VerticalAlign::Top);
  VehicleDescription->SetColor(Style::kTextSecondary);
  VehicleDescription->SetWrap(false);
  VehicleDescription->SetElide(true);
  auto* line = Widgets::AddFill(this, "Line", Style::kCardBorder);
  line->StretchBottom(0, 1);
}

void VehicleItemUI::Config(std::shared_ptr<Models::Vehicle> v) {
  currentVehicle = std::move(v);
  // For null only currentVehicle changes; the texts, the switch and the row's visibility stay as
  // they were.
  if (!currentVehicle) return;
  VehiclePlate->SetText(currentVehicle->plate);
  VehicleDescription->SetText(currentVehicle->description);
  VehicleToggle->SetIsOn(false);
  // Painted directly too, so the colour does not depend on an event from a switch that was already
  // off.
  ShowChosen(false);
  SetActive(true);
}

void VehicleItemUI::ShowChosen(bool on) { SetColor(on ? kChosenFill : Style::kCard); }

}  // namespace Velmora
