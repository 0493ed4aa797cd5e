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
constexpr float kUnitsTop = 324;
constexpr float kUnitsHeight = 200;  // its title and a 130-unit row
constexpr float kPickedUpTop = 548;
constexpr float kPickedUpHeight = 150;
constexpr float kPickedUpWidth = 300;
constexpr float kPhotoTop = 722;
constexpr float kPhotoHeight = Style::kTouchTarget;
// The place area's top edge below the screen's top: under the photo buttons,
// or right under the header (where the hidden title was) with the keyboard.
constexpr float kPlacesTop = kBodyTop + 876;
constexpr float kPlacesTopWithKeyboard = Style::kHeaderHeight;
constexpr float kCaptionHeight = 56;
constexpr float kListTop = kCaptionHeight + Style::kInputHeight + Style::kGap;

constexpr float kChoiceInset = Style::kMargin - Style::kGap / 2;

}  // namespace

void RegisterDeliveryUI::BuildLayout() {
  Scene::Node* body = Body();

  ProductButtons = body->AddChild<ProductPicker>("ProductButtons");
  ProductButtons->StretchTop(0, kProductsHeight, kChoiceInset, kChoiceInset);
  ProductButtons->SetOnChoose([this](int idx) { SelectProductBtnClick(idx); });

  UnitsPanel = body->AddChild<UnitStepper>("UnitsPanel");
  UnitsPanel->StretchTop(kUnitsTop, kUnitsHeight, Style::kMargin, Style::kMargin);
  UnitsPanel->SetOnChanged([this](int delta) { UnitChangeBtnClick(delta); });

  Scene::Image* pickedUpCard = Widgets::AddCard(body, "PickedUpCard");
  pickedUpCard->StretchTop(kPickedUpTop, kPickedUpHeight, Style::kMargin, Style::kMargin);
  Widgets::AddCaption(pickedUpCard, "PickedUpCaption", "Envases recogidos")
      ->Stretch({Style::kMargin, 0, kPickedUpWidth + Style::kGap, 0});
  Scene::Node* pickedUpSlot = pickedUpCard->AddChild<Scene::Node>("PickedUpSlot");
  pickedUpSlot->SetAnchors({1, 0}, {1, 1});
  pickedUpSlot->SetOffsets({-kPickedUpWidth - Style::kGap / 2, Style::kGap / 2}, {-Style::kGap / 2, -Style::kGap / 2});

  Scene::Node* photoRow = body->AddChild<Scene::Node>("PhotoButtons");
  photoRow->StretchTop(kPhotoTop, kPhotoHeight, Style::kMargin, Style::kMargin);

  // The place area, opaque: moved up, it covers what lies under it.
  DeliverySiteRT = Widgets::AddFill(Overlays(), "DeliverySiteRT", Style::kBackground);
  DeliverySiteRT->Stretch({0, kPlacesTop, 0, Style::kFooterHeight});
  Widgets::AddCaption(DeliverySiteRT, "DeliverySiteCaption", "Lugar de entrega")
      ->StretchTop(0, kCaptionHeight, Style::kMargin, Style::kMargin);
  DeliverySiteEd = Widgets::AddInput(DeliverySiteRT, "DeliverySiteEd", "Bar, calle, cliente…");
  DeliverySiteEd->StretchTop(kCaptionHeight, Style::kInputHeight, Style::kMargin, Style::kMargin);
  SiteNamesSR = AddPart<RememberedTexts>(DeliverySiteRT, "SiteNamesSR", RememberedTexts::Member{"StoredSites", true});
  SiteNamesSR->Stretch({Style::kMargin, kListTop, Style::kMargin, 0});
  SiteNamesSR->UseRows<DeliverySiteItemUI>("DeliverySiteItem");
  SiteNamesSR->SetTarget(DeliverySiteEd);
  ProductNoteLabel = Widgets::AddLabel(DeliverySiteRT, "ProductNoteLabel", "", Style::kBodySize, true);
  ProductNoteLabel->Stretch({Style::kMargin, kListTop, Style::kMargin, 0});
  ProductNoteLabel->SetAlignment(Scene::HorizontalAlign::Left, Scene::VerticalAlign::Top);
  ProductNoteLabel->SetColor(Style::kDanger);
  ProductNoteLabel->SetActive(false);
  KeyboardAdjustment =
      AddChild<KeyboardAdjust>("KeyboardAdjustment", TitleLabel, DeliverySiteRT, kPlacesTopWithKeyboard, kPlacesTop);

  // Over the form and its footer.
  EditPickedUpPanel = AddPart<PickedUpKeypad>(Overlays(), "EditPickedUpPanel");
  EditPickedUpPanel->BuildButton(pickedUpSlot);
  EditPickedUpPanel->SetOnChanged([this] { UpdateInfo(); });
  AddPhoto(photoRow, PhotoAttachment::Member::Receipt(_sectionTitle));
}

}  // namespace Velmora
