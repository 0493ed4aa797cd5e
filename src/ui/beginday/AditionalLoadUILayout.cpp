#include "ui/beginday/AditionalLoadUI.h"
#include "ui/beginday/LoadArea.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {

// The card of the day, the vehicle and its site; below it the load and the
// photo.
constexpr float kInfoRowHeight = 80;
constexpr float kInfoCaptionWidth = 230;
constexpr float kInfoCardHeight = Style::kGap + 3 * kInfoRowHeight + Style::kGap;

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

  // Moved up, it covers the card.
  const LoadArea load = LoadArea::Build(*this, column, "Carga adicional (botellas llenas)");
  _load = load.load;
  AddPhoto(load.photoButtons, PhotoAttachment::Member::ConsignmentNote(_sectionTitle));
}

}  // namespace Velmora
