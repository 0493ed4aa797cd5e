#pragma once

#include <string>
#include <vector>

#include "core/Decimal.h"
#include "model/Enumerations.h"
#include "scene/Button.h"
#include "scene/InputField.h"
#include "scene/Label.h"
#include "ui/forms/AmountKeypad.h"
#include "ui/forms/ChoiceButtons.h"
#include "ui/forms/OperationForm.h"
#include "ui/forms/RememberedTexts.h"

namespace Velmora {

// The expense and income forms: money the driver pays or collects outside
// the cylinder sales, as a concept (typed, or one remembered from earlier),
// an amount and the required photo of the receipt. The two forms are this one
// class; a Member says how they differ.
//
// With presets (the expense) the amount comes from the three stored expense
// amounts: the preset chosen last (PriceIdx) is kept from one opening to the
// next, and so is the choice itself (_priceChanged) while the form opens for
// new records; an opened activity shows its own amount until the driver
// picks a preset or types one, and the keypad always rewrites the preset
// chosen last and stores it. Without presets (the income) the amount is
// typed on the keypad and belongs to the record alone.
class ConceptAmountForm : public OperationForm {
 public:
  struct Member {
    std::string sectionTitle;  // "REGISTRAR GASTO": new record, photo messages
    Operations operation = Operations::EXPENSE;
    std::string conceptsKey;  // settings key of the remembered concepts
    std::string deleteQuestion;
    AmountKeypad::Member keypad;
    // The amount comes from the stored expense presets.
    bool presets = false;
    std::string editButtonText;  // the button that opens the keypad
  };

  static constexpr int kPresetCount = 3;

  // Unless in view mode: the preset becomes the amount, and is remembered.
  void SelectPriceBtnClick(int idx);
  // The amount keypad: shown on 0 (not in view mode) or hidden; a key (0 to
  // 9, 100 clears); the accept.
  void EditPrices(bool show);
  void EditPriceBtnClick(int btn);
  void EditPricesFinished();
  // A remembered concept's row: the concept input takes it (not in view
  // mode, nor an empty text).
  void ChooseConcept(const std::string& conceptDesc);

  void SaveBtnClick() override;
  void UpdateInfo() override;
  // The amount shown and saved, from the mode, the presets and the keypad.
  void UpdatePrice();

  const Member& FormMember() const { return _member; }
  // The remembered concepts, in stored order.
  const std::vector<std::string>& ConceptsList() const { return ConceptDescriptionsSR->Texts(); }
  bool PriceChanged() const { return _priceChanged; }

  // The amount that is shown and saved.
  Decimal Price;
  // The income's own amount, as the keypad last accepted it (or as opened).
  Decimal editedPrice;
  // The preset chosen last on this form.
  int PriceIdx = 0;

  // Null without presets.
  ChoiceButtons* UnitPriceBtns = nullptr;
  Scene::Label* PriceLabel = nullptr;
  Scene::Button* ButtonEdit = nullptr;
  Scene::InputField* ConceptDescriptionEd = nullptr;
  RememberedTexts* ConceptDescriptionsSR = nullptr;
  AmountKeypad* EditPricesPanel = nullptr;

 protected:
  explicit ConceptAmountForm(Member member);

  void FillForm() override;

 private:
  void BuildLayout();
  // The keypad's accepted amount, in euros.
  void PriceAccepted(const Decimal& euros);
  // Preset `index`, 0 when the stored list is shorter.
  Decimal Preset(int index) const;
  // The opened activity's own amount.
  Decimal ActivityPrice() const;

  const Member _member;
  bool _priceChanged = false;
};

}  // namespace Velmora
