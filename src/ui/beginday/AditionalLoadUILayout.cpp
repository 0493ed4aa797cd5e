#include "ui/beginday/AditionalLoadUI.h"
#include "ui/forms/KeyboardAdjust.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {

// The card of the day, the vehicle and its site; below it the load and the
// photo, an area that moves to the top of the body while the soft keyboard
// shows, so that the lower quantities stay above it.
constexpr float kInfoRowHeight = 80;
constexpr float kInfoCaptionWidth = 230;
constexpr float kInfoCardHeight = Style::kGap + 3 * kInfoRowHeight + Style::kGap;
constexpr float kLoadHeight = 4 * 150;
// The quantities keep half a gap around each cell: they reach out by that much.
constexpr float kLoadInset = Style::kMargin - Style::kGap / 2;

// One row of the card: its caption on the left, the value (returned) beside it.
Scene::Label* AddInfoRow(Scene::Node* card, int row, const std::string& name, const std::string& caption) {
  const float top = Style::kGap + row * kInfoRowHeight;
  auto* label = Widgets::AddCaption(card, name + "Caption", caption);
  label->SetOffsets({Style::kGap, top}, {Style::kGap + kInfoCaptionWidth, top + kInfoRowHeight});
  auto* value = Widgets::AddLabel(card, name, "", Style::kBodySize, true);
  value->StretchTop(top, kInfoRowHeight, 2 * Style::kGap + kInfoCaptionWidth, Style::kGap);
  value->SetWrap(false);
  value->SetElide(true);
  return value;
}

}  // namespace

void AditionalLoadUI::BuildLayout() {
  Scene::Node* body = Body();
  Widgets::Stack column(body);

  auto* infoCard = column.Add(Widgets::AddCard(body, "InfoCard"), kInfoCardHeight);
  dayLabel = AddInfoRow(infoCard, 0, "dayLabel", "Fecha");
  vehicleLabel = AddInfoRow(infoCard, 1, "vehicleLabel", "Vehículo");
  siteLabel = AddInfoRow(infoCard, 2, "siteLabel", "Almacén");

  // Opaque, so that it covers the card when it moves up.
  const float loadAreaTop = column.Top();
  auto* loadArea = column.Fill(Widgets::AddFill(body, "LoadArea", Style::kBackground), 0, 0);
  Widgets::Stack load(loadArea);
  load.AddCaption("LoadCaption", "Carga adicional (botellas llenas)");
  _load = load.Add(loadArea->AddChild<LoadQuantities>("Load"), kLoadHeight, Style::kGap, kLoadInset);
  load.AddCaption("PhotoCaption", "Foto de la Carta de Porte", Style::kCaptionHeight, Style::kGap / 2);
  auto* photoRow = load.AddRow("PhotoButtons");
  AddChild<KeyboardAdjust>("KeyboardAdjust", TitleLabel, loadArea, 0.0f, loadAreaTop);

  AddPhoto(photoRow, PhotoAttachment::Member::ConsignmentNote(_sectionTitle));
}

}  // namespace Velmora
