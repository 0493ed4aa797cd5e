#include "ui/forms/DeliverySiteItemUI.h"
#include "ui/sale/RegisterDeliveryUI.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {

// Top to bottom in the body (1424 units high, from 288 below the screen's
// top): products, units, empties and the photo buttons; then the place area,
// which lies on the screen itself so that it can move up over the rest while
// the on-screen keyboard shows.
constexpr float kBodyTop = Style::kHeaderHeight + Style::kGap + 90 + Style::kGap;
constexpr float kProductsHeight = 312;  // two rows of four, 132-unit buttons
constexpr float kBelowProducts = 12;
constexpr float kUnitsHeight = 200;  // its title and a 130-unit row
constexpr float kPickedUpHeight = 150;
// With the keyboard the place area's top edge goes right under the header
// (where the hidden title was).
constexpr float kPlacesTopWithKeyboard = Style::kHeaderHeight;
constexpr float kCaptionHeight = 56;

constexpr float kChoiceInset = Style::kMargin - Style::kGap / 2;

}  // namespace

void RegisterDeliveryUI::BuildLayout() {
  Scene::Node* body = Body();
  Widgets::Stack column(body);

  BuildProducts(body);
  column.Add(ProductButtons, kProductsHeight, kBelowProducts, kChoiceInset);
  BuildUnits(body);
  column.Add(UnitsPanel, kUnitsHeight);
  column.Add(BuildEmptiesCard(body), kPickedUpHeight);
  Scene::Node* photoRow = column.AddRow("PhotoButtons");

  // The place area, opaque: moved up, it covers what lies under it. Its top
  // edge below the screen's top: under the photo buttons.
  const float placesTop = kBodyTop + column.Top();
  DeliverySiteRT = Widgets::AddFill(Overlays(), "DeliverySiteRT", Style::kBackground);
  DeliverySiteRT->Stretch({0, placesTop, 0, Style::kFooterHeight});
  Widgets::Stack places(DeliverySiteRT);
  places.AddCaption("DeliverySiteCaption", "Lugar de entrega", kCaptionHeight);
  DeliverySiteEd =
      places.Add(Widgets::AddInput(DeliverySiteRT, "DeliverySiteEd", "Bar, calle, cliente…"), Style::kInputHeight);
  SiteNamesSR = AddPart<RememberedTexts>(DeliverySiteRT, "SiteNamesSR", RememberedTexts::Member{"StoredSites", true});
  places.Fill(SiteNamesSR);
  SiteNamesSR->UseRows<DeliverySiteItemUI>("DeliverySiteItem");
  SiteNamesSR->SetTarget(DeliverySiteEd);
  // A delivery that can only be looked at says why where the places would be.
  ProductNoteLabel = places.Fill(Widgets::AddLabel(DeliverySiteRT, "ProductNoteLabel", "", Style::kBodySize, true));
  ProductNoteLabel->SetAlignment(Scene::HorizontalAlign::Left, Scene::VerticalAlign::Top);
  ProductNoteLabel->SetColor(Style::kDanger);
  ProductNoteLabel->SetActive(false);
  KeyboardAdjustment =
      AddChild<KeyboardAdjust>("KeyboardAdjustment", TitleLabel, DeliverySiteRT, kPlacesTopWithKeyboard, placesTop);

  // Over the form and its footer.
  BuildEmpties();
  AddPhoto(photoRow, PhotoAttachment::Member::Receipt(_sectionTitle));
}

}  // namespace Velmora
