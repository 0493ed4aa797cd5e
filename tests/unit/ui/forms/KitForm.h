#pragma once

#include <string>

#include "model/Enumerations.h"
#include "scene/InputField.h"
#include "ui/forms/AmountKeypad.h"
#include "ui/forms/KeyboardAdjust.h"
#include "ui/forms/LoadQuantities.h"
#include "ui/forms/OperationForm.h"
#include "ui/forms/PhotoAttachment.h"
#include "ui/forms/PickedUpKeypad.h"
#include "ui/forms/ProductPicker.h"
#include "ui/forms/RememberedTexts.h"
#include "ui/forms/UnitStepper.h"

namespace Velmora::Testing {

// A small operation form on the kit, owning one of each of its pieces, for
// the kit's own tests: a note saved with the photo as an expense would be,
// and a product with units and empties picked up as on a sale.
class KitForm : public OperationForm {
 public:
  struct Options {
    FormRules rules;
    PhotoAttachment::Member photo;
    Operations kind = Operations::EXPENSE;
    AmountKeypad::Member prices = AmountKeypad::Member::Sale();
    RememberedTexts::Member places{"StoredSites", true};
  };

  explicit KitForm(Options options);

  void SaveBtnClick() override;
  void UpdateInfo() override;

  // The units changed on the stepper: the empties may have to come down too.
  void UnitChangeBtnClick(int delta);
  void SelectProductBtnClick(int idx);

  // One more amount keypad of another member (tests drive it directly).
  AmountKeypad* AddAmountKeypad(AmountKeypad::Member member);

  Scene::InputField* NoteEd = nullptr;
  Scene::Node* PlacesRT = nullptr;
  AmountKeypad* prices = nullptr;
  PickedUpKeypad* pickedUp = nullptr;
  UnitStepper* units = nullptr;
  ProductPicker* products = nullptr;
  RememberedTexts* places = nullptr;
  LoadQuantities* quantities = nullptr;
  int fills = 0;
  int ProductIdx = 0;
  Decimal acceptedEuros;
  std::int64_t acceptedCents = -1;

 protected:
  void FillForm() override;
  // A product number it does not know makes the activity one only to look at.
  bool CanShow(const Models::Activity& activity) const override;

 private:
  const Operations _kind;
};

// A kit form on the rules of a real form, its photo required (loaded from
// the opened activity) or optional (never loaded).
KitForm::Options Like(const OperationForm& real, bool requiredPhoto, Operations kind);

}  // namespace Velmora::Testing
