#include "ui/sale/RegisterSaleUI.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {

// Top to bottom in the body (1424 units high): products, prices, units,
// empties, total, and the note of a sale that can only be looked at.
constexpr float kProductsTop = 0;
constexpr float kProductsHeight = 312;  // two rows of four, 132-unit buttons
constexpr float kPriceCaptionTop = 330;
constexpr float kCaptionHeight = 56;
constexpr float kPricesTop = 386;
constexpr float kPricesHeight = 156;
constexpr float kEditWidth = 220;
constexpr float kUnitsTop = 566;
constexpr float kUnitsHeight = 220;  // its title and a 150-unit row
constexpr float kPickedUpTop = 810;
constexpr float kRowCardHeight = 160;
constexpr float kPickedUpWidth = 300;
constexpr float kTotalTop = 994;
constexpr float kTotalHeight = 190;
constexpr float kTotalCaptionWidth = 120;
constexpr float kNoteTop = 1208;
constexpr float kNoteHeight = 190;

// The choice buttons keep half a gap inside their cell.
constexpr float kChoiceInset = Style::kMargin - Style::kGap / 2;

}  // namespace

void RegisterSaleUI::BuildLayout() {
  Scene::Node* body = Body();

  ProductButtons = body->AddChild<ProductPicker>("ProductButtons");
  ProductButtons->StretchTop(kProductsTop, kProductsHeight, kChoiceInset, kChoiceInset);
  ProductButtons->SetOnChoose([this](int idx) { SelectProductBtnClick(idx); });

  Widgets::AddCaption(body, "PriceCaption", "Precio por unidad")
      ->StretchTop(kPriceCaptionTop, kCaptionHeight, Style::kMargin, Style::kMargin);
  UnitPriceButtons = body->AddChild<ChoiceButtons>("UnitPriceButtons", "UnitPriceBtns", "UnitPriceBtnBg",
                                                   std::vector<std::string>(3, ""), 3);
  UnitPriceButtons->StretchTop(kPricesTop, kPricesHeight, kChoiceInset,
                               Style::kMargin + kEditWidth + Style::kGap / 2);
  UnitPriceButtons->SetOnChoose([this](int idx) { SelectPriceBtnClick(idx); });
  ButtonEdit = Widgets::AddButton(body, "ButtonEdit", "Editar");
  ButtonEdit->SetAnchors({1, 0}, {1, 0});
  ButtonEdit->SetOffsets({-Style::kMargin - kEditWidth, kPricesTop + Style::kGap / 2},
                         {-Style::kMargin, kPricesTop + kPricesHeight - Style::kGap / 2});
  ButtonEdit->onClick.AddListener([this] { EditPricesPanel->EditPrices(true); });

  UnitsPanel = body->AddChild<UnitStepper>("UnitsPanel");
  UnitsPanel->StretchTop(kUnitsTop, kUnitsHeight, Style::kMargin, Style::kMargin);
  UnitsPanel->SetOnChanged([this](int delta) { UnitChangeBtnClick(delta); });

  Scene::Image* pickedUpCard = Widgets::AddCard(body, "PickedUpCard");
  pickedUpCard->StretchTop(kPickedUpTop, kRowCardHeight, Style::kMargin, Style::kMargin);
  Widgets::AddCaption(pickedUpCard, "PickedUpCaption", "Envases recogidos")
      ->Stretch({Style::kMargin, 0, kPickedUpWidth + Style::kGap, 0});
  Scene::Node* pickedUpSlot = pickedUpCard->AddChild<Scene::Node>("PickedUpSlot");
  pickedUpSlot->SetAnchors({1, 0}, {1, 1});
  pickedUpSlot->SetOffsets({-kPickedUpWidth - Style::kGap / 2, Style::kGap / 2}, {-Style::kGap / 2, -Style::kGap / 2});

  Scene::Image* totalCard = Widgets::AddCard(body, "TotalCard");
  totalCard->StretchTop(kTotalTop, kTotalHeight, Style::kMargin, Style::kMargin);
  // The caption on the left, the amount in the rest, side by side.
  Scene::Label* totalCaption = Widgets::AddCaption(totalCard, "TotalCaption", "Total");
  totalCaption->SetAnchors({0, 0}, {0, 1});
  totalCaption->SetOffsets({Style::kMargin, 0}, {Style::kMargin + kTotalCaptionWidth, 0});
  PriceLabel = Widgets::AddLabel(totalCard, "PriceLabel", "00,00 €", Style::kLargeNumberSize + 12, true);
  PriceLabel->Stretch({Style::kMargin + kTotalCaptionWidth + Style::kGap, 0, Style::kMargin, 0});
  PriceLabel->SetAlignment(Scene::HorizontalAlign::Right);
  PriceLabel->SetWrap(false);
  PriceLabel->SetShrinkToFit(true);

  ProductNoteLabel = Widgets::AddLabel(body, "ProductNoteLabel", "", Style::kBodySize, true);
  ProductNoteLabel->StretchTop(kNoteTop, kNoteHeight, Style::kMargin, Style::kMargin);
  ProductNoteLabel->SetColor(Style::kDanger);
  ProductNoteLabel->SetActive(false);

  // Over the form and its footer.
  EditPricesPanel = AddPart<AmountKeypad>(Overlays(), "EditPricesPanel", AmountKeypad::Member::Sale());
  EditPricesPanel->SetOnAccepted([this](const Decimal& euros, std::int64_t) { PriceEdited(euros); });
  EditPickedUpPanel = AddPart<PickedUpKeypad>(Overlays(), "EditPickedUpPanel");
  EditPickedUpPanel->BuildButton(pickedUpSlot);
  EditPickedUpPanel->SetOnChanged([this] { UpdateInfo(); });
}

}  // namespace Velmora
