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
constexpr float kLoadAreaTop = kInfoCardHeight + Style::kGap;
constexpr float kCaptionHeight = 50;
constexpr float kLoadHeight = 4 * 150;
constexpr float kPhotoCaptionTop = kCaptionHeight + kLoadHeight + Style::kGap;
constexpr float kPhotoRowTop = kPhotoCaptionTop + kCaptionHeight + Style::kGap / 2;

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

  auto* infoCard = Widgets::AddCard(body, "InfoCard");
  infoCard->StretchTop(0, kInfoCardHeight, Style::kMargin, Style::kMargin);
  dayLabel = AddInfoRow(infoCard, 0, "dayLabel", "Fecha");
  vehicleLabel = AddInfoRow(infoCard, 1, "vehicleLabel", "Vehículo");
  siteLabel = AddInfoRow(infoCard, 2, "siteLabel", "Almacén");

  // Opaque, so that it covers the card when it moves up.
  auto* loadArea = Widgets::AddFill(body, "LoadArea", Style::kBackground);
  loadArea->Stretch({0, kLoadAreaTop, 0, 0});
  auto* loadCaption = Widgets::AddCaption(loadArea, "LoadCaption", "Carga adicional (botellas llenas)");
  loadCaption->StretchTop(0, kCaptionHeight, Style::kMargin, Style::kMargin);
  // The quantities keep half a gap around each cell: reach out by that much.
  _load = loadArea->AddChild<LoadQuantities>("Load");
  _load->StretchTop(kCaptionHeight, kLoadHeight, Style::kMargin - Style::kGap / 2,
                    Style::kMargin - Style::kGap / 2);
  auto* photoCaption = Widgets::AddCaption(loadArea, "PhotoCaption", "Foto de la Carta de Porte");
  photoCaption->StretchTop(kPhotoCaptionTop, kCaptionHeight, Style::kMargin, Style::kMargin);
  auto* photoRow = loadArea->AddChild<Scene::Node>("PhotoButtons");
  photoRow->StretchTop(kPhotoRowTop, Style::kTouchTarget, Style::kMargin, Style::kMargin);
  AddChild<KeyboardAdjust>("KeyboardAdjust", TitleLabel, loadArea, 0.0f, kLoadAreaTop);

  AddPhoto(photoRow, PhotoAttachment::Member::ConsignmentNote(_sectionTitle));
}

}  // namespace Velmora
