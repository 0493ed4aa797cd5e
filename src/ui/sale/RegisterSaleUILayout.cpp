#include "ui/sale/RegisterSaleUI.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {

// Top to bottom in the body (1424 units high): products, prices, units,
// empties, total, and the note of a sale that can only be looked at.
constexpr float kProductsHeight = 312;  // two rows of four, 132-unit buttons
constexpr float kBelowProducts = 18;
constexpr float kCaptionHeight = 56;
constexpr float kPricesHeight = 156;
constexpr float kEditWidth = 220;
constexpr float kUnitsHeight = 220;  // its title and a 150-unit row
constexpr float kRowCardHeight = 160;
constexpr float kTotalHeight = 190;
constexpr float kTotalCaptionWidth = 120;
// Ends at 1208 + 190 = 1398, within the 1424 units of the body.
constexpr float kNoteHeight = 190;

// The choice buttons keep half a gap inside their cell.
constexpr float kChoiceInset = Style::kMargin - Style::kGap / 2;

}  // namespace

void RegisterSaleUI::BuildLayout() {
  Scene::Node* body = Body();
  Widgets::Stack column(body);

  BuildProducts(body);
  column.Add(ProductButtons, kProductsHeight, kBelowProducts, kChoiceInset);

  column.AddCaption("PriceCaption", "Precio por unidad", kCaptionHeight);
  UnitPriceButtons = body->AddChild<ChoiceButtons>("UnitPriceButtons", "UnitPriceBtns", "UnitPriceBtnBg",
                                                   std::vector<std::string>(3, ""), 3);
  const float pricesTop = column.Top();
  column.Add(UnitPriceButtons, kPricesHeight, Style::kGap, kChoiceInset, Style::kMargin + kEditWidth + Style::kGap / 2);
  UnitPriceButtons->SetOnChoose([this](int idx) { SelectPriceBtnClick(idx); });
  ButtonEdit = Widgets::AddButton(body, "ButtonEdit", "Editar");
  ButtonEdit->SetAnchors({1, 0}, {1, 0});
  ButtonEdit->SetOffsets({-Style::kMargin - kEditWidth, pricesTop + Style::kGap / 2},
                         {-Style::kMargin, pricesTop + kPricesHeight - Style::kGap / 2});
  ButtonEdit->onClick.AddListener([this] { EditPricesPanel->EditPrices(true); });

  BuildUnits(body);
  column.Add(UnitsPanel, kUnitsHeight);
  column.Add(BuildEmptiesCard(body), kRowCardHeight);

  Scene::Image* totalCard = column.Add(Widgets::AddCard(body, "TotalCard"), kTotalHeight);
  // The caption on the left, the amount in the rest, side by side.
  Scene::Label* totalCaption = Widgets::AddCaption(totalCard, "TotalCaption", "Total");
  totalCaption->SetAnchors({0, 0}, {0, 1});
  totalCaption->SetOffsets({Style::kMargin, 0}, {Style::kMargin + kTotalCaptionWidth, 0});
  PriceLabel = Widgets::AddLabel(totalCard, "PriceLabel", "00,00 €", Style::kLargeNumberSize + 12, true);
  PriceLabel->Stretch({Style::kMargin + kTotalCaptionWidth + Style::kGap, 0, Style::kMargin, 0});
  PriceLabel->SetAlignment(Scene::HorizontalAlign::Right);
  PriceLabel->SetWrap(false);
  PriceLabel->SetShrinkToFit(true);

  ProductNoteLabel =
      column.Add(Widgets::AddLabel(body, "ProductNoteLabel", "", Style::kBodySize, true), kNoteHeight);
  ProductNoteLabel->SetColor(Style::kDanger);
  ProductNoteLabel->SetActive(false);

  // Over the form and its footer.
  EditPricesPanel = AddPart<AmountKeypad>(Overlays(), "EditPricesPanel", AmountKeypad::Member::Sale());
  EditPricesPanel->SetOnAccepted([this](const Decimal& euros, std::int64_t) { PriceEdited(euros); });
  BuildEmpties();
}

}  // namespace Velmora
