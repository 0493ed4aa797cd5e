#include "ui/expenses/ConceptAmountForm.h"
#include "ui/forms/ConceptItemUI.h"
#include "ui/forms/FormColors.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {

constexpr float kCaptionHeight = 50;
constexpr float kAmountCardHeight = 180;
constexpr float kEditButtonWidth = 380;
// The presets' row: the buttons keep a touch target of 130 or more inside
// their half-gap margins.
constexpr float kPresetsHeight = 178;

Scene::Label* AddCaption(Scene::Node* body, const std::string& name, const std::string& text, float y) {
  auto* caption = Widgets::AddCaption(body, name, text);
  caption->StretchTop(y, kCaptionHeight, Style::kMargin, Style::kMargin);
  return caption;
}

}  // namespace

// Top to bottom: the amount with the button that opens the keypad, the
// presets (expense only), the concept, the photo buttons, and the remembered
// concepts filling the rest; over it all, the keypad and the photo panels.
void ConceptAmountForm::BuildLayout() {
  Scene::Node* body = Body();
  float y = 0;

  AddCaption(body, "AmountCaption", "Importe", y);
  y += kCaptionHeight;
  auto* amountCard = Widgets::AddCard(body, "AmountCard");
  amountCard->StretchTop(y, kAmountCardHeight, Style::kMargin, Style::kMargin);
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
  y += kAmountCardHeight + Style::kGap;

  if (_member.presets) {
    AddCaption(body, "PresetsCaption", "Importes habituales", y);
    y += kCaptionHeight;
    UnitPriceBtns = body->AddChild<ChoiceButtons>("UnitPriceBtns", "UnitPriceBtns", "UnitPriceBtnBg",
                                                 std::vector<std::string>(kPresetCount, ""), kPresetCount);
    UnitPriceBtns->StretchTop(y, kPresetsHeight, Style::kMargin - Style::kGap / 2, Style::kMargin - Style::kGap / 2);
    UnitPriceBtns->SetOnChoose([this](int idx) { SelectPriceBtnClick(idx); });
    y += kPresetsHeight + Style::kGap / 2;
  }

  AddCaption(body, "ConceptCaption", "Concepto", y);
  y += kCaptionHeight;
  ConceptDescriptionEd = Widgets::AddInput(body, "ConceptDescriptionEd", "Escriba el concepto o elija uno");
  ConceptDescriptionEd->StretchTop(y, Style::kInputHeight, Style::kMargin, Style::kMargin);
  y += Style::kInputHeight + Style::kGap;

  AddCaption(body, "PhotoCaption", "Foto del recibo", y);
  y += kCaptionHeight;
  auto* photoRow = body->AddChild<Scene::Node>("PhotoButtons");
  photoRow->StretchTop(y, Style::kTouchTarget, Style::kMargin, Style::kMargin);
  y += Style::kTouchTarget + Style::kGap;

  AddCaption(body, "ConceptsCaption", "Conceptos usados", y);
  y += kCaptionHeight;
  auto* conceptsCard = Widgets::AddCard(body, "ConceptsCard");
  conceptsCard->Stretch({Style::kMargin, y, Style::kMargin, Style::kGap});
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
