#include "ui/expenses/ConceptAmountForm.h"
#include "ui/forms/ConceptItemUI.h"
#include "ui/forms/FormColors.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {

constexpr float kAmountCardHeight = 180;
constexpr float kEditButtonWidth = 380;
// The presets' row: the buttons keep a touch target of 130 or more inside
// their half-gap margins.
constexpr float kPresetsHeight = 178;
// The choice buttons keep half a gap inside their cell.
constexpr float kChoiceInset = Style::kMargin - Style::kGap / 2;

}  // namespace

// Top to bottom: the amount with the button that opens the keypad, the
// presets (expense only), the concept, the photo buttons, and the remembered
// concepts filling the rest; over it all, the keypad and the photo panels.
void ConceptAmountForm::BuildLayout() {
  Scene::Node* body = Body();
  Widgets::Stack column(body);

  column.AddCaption("AmountCaption", "Importe");
  auto* amountCard = column.Add(Widgets::AddCard(body, "AmountCard"), kAmountCardHeight);
  PriceLabel = Widgets::AddLabel(amountCard, "PriceLabel", "", Style::kLargeNumberSize + 12, true);
  PriceLabel->Stretch({Style::kMargin, 0, kEditButtonWidth + Style::kMargin, 0});
  PriceLabel->SetWrap(false);
  // There is no limit to the digits of the amount: a long one shows smaller.
  PriceLabel->SetShrinkToFit(true);
  ButtonEdit = Widgets::AddButton(amountCard, "ButtonEdit", _member.editButtonText);
  ButtonEdit->SetAnchors({1, 0.5f}, {1, 0.5f});
  ButtonEdit->SetPivot({1, 0.5f});
  ButtonEdit->SetSize({kEditButtonWidth - Style::kGap, Style::kTouchTarget});
  ButtonEdit->SetAnchoredPosition({-Style::kGap, 0});
  ButtonEdit->onClick.AddListener([this] { EditPrices(true); });

  if (_member.presets) {
    column.AddCaption("PresetsCaption", "Importes habituales");
    UnitPriceBtns = body->AddChild<ChoiceButtons>("UnitPriceBtns", "UnitPriceBtns", "UnitPriceBtnBg",
                                                 std::vector<std::string>(kPresetCount, ""), kPresetCount);
    column.Add(UnitPriceBtns, kPresetsHeight, Style::kGap / 2, kChoiceInset);
    UnitPriceBtns->SetOnChoose([this](int idx) { SelectPriceBtnClick(idx); });
  }

  column.AddCaption("ConceptCaption", "Concepto");
  ConceptDescriptionEd = column.Add(
      Widgets::AddInput(body, "ConceptDescriptionEd", "Escriba el concepto o elija uno"), Style::kInputHeight);

  column.AddCaption("PhotoCaption", "Foto del recibo");
  auto* photoRow = column.AddRow("PhotoButtons");

  column.AddCaption("ConceptsCaption", "Conceptos usados");
  auto* conceptsCard = column.Fill(Widgets::AddCard(body, "ConceptsCard"), Style::kGap);
  ConceptDescriptionsSR = AddPart<RememberedTexts>(conceptsCard, "ConceptDescriptionsSR",
                                                   RememberedTexts::Member{_member.conceptsKey, false});
  ConceptDescriptionsSR->Stretch({2, 2, 2, 2});
  ConceptDescriptionsSR->UseRows<ConceptItemUI>("ConceptItem");
  ConceptDescriptionsSR->SetTarget(ConceptDescriptionEd);

  EditPricesPanel = AddPart<AmountKeypad>(Overlays(), "EditPricesPanel", _member.keypad);
  EditPricesPanel->SetOnAccepted([this](const Decimal& euros, std::int64_t) { PriceAccepted(euros); });
  AddPhoto(photoRow, PhotoAttachment::Member::Receipt(_member.sectionTitle));
}

}  // namespace Velmora
