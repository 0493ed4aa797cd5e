#pragma once

#include <string>

#include "model/Enumerations.h"
#include "scene/InputField.h"
#include "scene/Label.h"
#include "scene/Node.h"
#include "ui/forms/ChoiceButtons.h"
#include "ui/forms/OperationForm.h"
#include "ui/forms/ProductPicker.h"
#include "ui/forms/UnitStepper.h"

namespace Velmora {

// The return form: cylinders that come back, either faulty ("DEFECTUOSA", a
// FAULTY_DEVOLUTION, no more than the vehicle has of the product) or a
// termination ("BAJA", a TERMINATION, up to 99), with product, units and an
// optional note. New ("BAJA / DEFECTUOSA"), an opened entry ("EDITAR BAJA",
// whose kind can be switched) or one of a closed day ("VER DEFECTUOSA").
// The type chosen last stays for the next new entry.
class RegisterReturnUI : public OperationForm {
 public:
  static constexpr int kFaulty = 0;
  static constexpr int kTermination = 1;
  static constexpr int kMaxTerminationUnits = 99;

  RegisterReturnUI();

  // The type and product buttons, the units within their limit and the
  // units title.
  void UpdateInfo() override;
  void SelectTypeBtnClick(int idx);
  void SelectProductBtnClick(int idx);
  void SaveBtnClick() override;

  // FAULTY_DEVOLUTION for kFaulty, TERMINATION for kTermination.
  Operations Operation() const;
  int Units() const { return UnitsPanel->Units; }

  // kFaulty or kTermination; kept from one opening to the next.
  int TypeIdx = kFaulty;
  // Product number - 1, or -1 for an opened entry whose product is unknown.
  int ProductIdx = 0;

  ChoiceButtons* TypeButtons = nullptr;  // TypeBtn0 "DEFECTUOSA", TypeBtn1 "BAJA"
  ProductPicker* ProductButtons = nullptr;
  UnitStepper* UnitsPanel = nullptr;
  // Says why an opened entry can only be looked at.
  Scene::Label* ProductNoteLabel = nullptr;
  // The note area, moved up while the soft keyboard shows, and its input.
  Scene::Node* CommentsRT = nullptr;
  Scene::InputField* NoteEd = nullptr;

 protected:
  void FillForm() override;
  // An entry of a product number outside 1 to 7 has no button to show it with.
  bool CanShow(const Models::Activity& activity) const override;

 private:
  void BuildLayout();
  bool KnownProduct() const;
  // The units a faulty entry may take: what the vehicle has of the product,
  // plus the opened entry's own units when it is a faulty entry of that
  // product (they are counted as damaged already).
  std::int64_t FaultyLimit() const;
};

}  // namespace Velmora
