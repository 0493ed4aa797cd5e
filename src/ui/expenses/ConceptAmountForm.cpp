#include "ui/expenses/ConceptAmountForm.h"

#include "api/VelmoraApi.h"
#include "core/Money.h"
#include "core/Text.h"
#include "model/Payload.h"
#include "ui/forms/FormColors.h"
#include "ui/shell/Instance.h"
#include "ui/shell/Manager.h"

namespace Velmora {
namespace {

FormRules RulesOf(const ConceptAmountForm::Member& member) {
  FormRules rules;
  rules.sectionTitle = member.sectionTitle;
  rules.editTitle = rules.viewTitle = "ED. " + member.sectionTitle;
  rules.saveEdit = FooterButton::InEditAndView;  // a view-only record can take a new photo
  rules.deleteButton = FooterButton::InEdit;
  rules.back = BackRule::ByMode;
  rules.deleteQuestion = member.deleteQuestion;
  return rules;
}

}  // namespace

// The base is initialised before _member, so RulesOf still reads the argument before it is moved
// from.
ConceptAmountForm::ConceptAmountForm(Member member) : OperationForm(RulesOf(member)), _member(std::move(member)) {
  BuildLayout();
}

void ConceptAmountForm::FillForm() {
  if (_member.presets) Api().LoadExpensePrices();
  const auto& activity = _currentActivity;
  ConceptDescriptionEd->SetText(activity ? activity->payload : "");
  ConceptDescriptionEd->SetReadOnly(_viewMode);
  // An opened record shows its own amount until the driver picks or types
  // another; a new one keeps the last choice.
  if (activity) _priceChanged = false;
  // Without presets a new record starts at zero, which SaveBtnClick refuses until an amount is
  // typed.
  editedPrice = activity ? ActivityPrice() : Decimal();
  if (UnitPriceBtns != nullptr) UnitPriceBtns->SetInert(_viewMode);
  ButtonEdit->SetColor(_viewMode ? FormColors::kViewMode : FormColors::kEditMode);
}

void ConceptAmountForm::UpdateInfo() {
  OperationForm::UpdateInfo();
  if (UnitPriceBtns != nullptr) {
    for (int i = 0; i < kPresetCount; ++i) UnitPriceBtns->SetText(i, FormatMoney(Preset(i)));
    // An opened record's amount is its own, not a preset's.
    UnitPriceBtns->Select(_currentActivity ? -1 : PriceIdx);
  }
  UpdatePrice();
}

void ConceptAmountForm::UpdatePrice() {
  // View mode comes first, so no choice can alter a view-only record. In edit mode with presets, a
  // record of 12.50 shows 12.50 until a preset of 20.00 is picked, then 20.00.
  if (_viewMode) {
    Price = ActivityPrice();
  } else if (!_member.presets) {
    Price = editedPrice;
  } else if (_priceChanged) {
    Price = Preset(PriceIdx);
  } else {
    Price = _currentActivity ? ActivityPrice() : Decimal();
  }
  PriceLabel->SetText(FormatMoney(Price));
}

void ConceptAmountForm::SelectPriceBtnClick(int idx) {
  if (_viewMode || UnitPriceBtns == nullptr || idx < 0 || idx >= kPresetCount) return;
  PriceIdx = idx;
  _priceChanged = true;
  UpdateInfo();
}

void ConceptAmountForm::EditPrices(bool show) { EditPricesPanel->EditPrices(show); }

void ConceptAmountForm::EditPriceBtnClick(int btn) { EditPricesPanel->EditPriceBtnClick(btn); }

void ConceptAmountForm::EditPricesFinished() { EditPricesPanel->EditPricesFinished(); }

void ConceptAmountForm::PriceAccepted(const Decimal& euros) {
  if (_member.presets) {
    auto& presets = Api().ExpensePriceTables;
    const auto slot = static_cast<std::size_t>(PriceIdx);
    // The typed amount replaces the selected preset for later operations too. Missing slots are
    // filled with zero: PriceIdx 3 with two stored presets makes four.
    if (presets.size() <= slot) presets.resize(slot + 1);
    presets[slot] = euros;
    Api().SaveExpensePrices();
  } else {
    editedPrice = euros;
  }
  _priceChanged = true;
  UpdateInfo();
}

void ConceptAmountForm::ChooseConcept(const std::string& conceptDesc) { ConceptDescriptionsSR->Choose(conceptDesc); }

void ConceptAmountForm::SaveBtnClick() {
  // No view-mode check: a view-only record can be saved with a new photo.
  if (_alreadyOnOperation) return;
  const std::string concept_ = Payload::FieldText(ConceptDescriptionEd->Text());
  if (Price <= Decimal()) {
    ShowMessage("Revisa el importe, no puede estar vacío");
    return;
  }
  if (Text::IsBlank(concept_)) {
    ShowMessage("Revisa el concepto, no puede estar vacío");
    return;
  }
  if (!Photo()->CheckRequired(CurrentTitle())) return;
  _alreadyOnOperation = true;
  ConceptDescriptionsSR->Remember(concept_);
  const std::string payload = Photo()->FormPayload(concept_);
  if (_editMode) {
    Controller().UpdateOperation(*_currentActivity, payload, 0, Price, 1, 0);
  } else {
    Controller().RegisterOperation(_member.operation, payload, 0, Price, 1, 0);
  }
}

Decimal ConceptAmountForm::Preset(int index) const {
  const auto& presets = Instance::Api(*this).ExpensePriceTables;
  const auto slot = static_cast<std::size_t>(index);
  // A preset that was never stored reads as zero.
  return index >= 0 && slot < presets.size() ? presets[slot] : Decimal();
}

Decimal ConceptAmountForm::ActivityPrice() const {
  if (!_currentActivity) return Decimal();
  // A price that cannot be converted counts as zero.
  return Decimal::FromFloat(_currentActivity->price).value_or(Decimal());
}

}  // namespace Velmora
