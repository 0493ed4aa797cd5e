#pragma once

#include <string>

#include "model/Enumerations.h"
#include "scene/InputField.h"
#include "scene/Label.h"
#include "scene/Node.h"
#include "ui/forms/ChoiceButtons.h"
#include "ui/forms/ProductForm.h"

namespace Velmora {

// The return form: cylinders that come back, either faulty ("DEFECTUOSA", a
// FAULTY_DEVOLUTION, no more than the vehicle has of the product) or a
// termination ("BAJA", a TERMINATION, up to 99), with product, units and an
// optional note. New ("BAJA / DEFECTUOSA"), an opened entry ("EDITAR BAJA",
// whose kind can be switched) or one of a closed day ("VER DEFECTUOSA").
// The type chosen last stays for the next new entry.
class RegisterReturnUI : public ProductForm {
 public:
  static constexpr int kFaulty = 0;
  static constexpr int kTermination = 1;
  static constexpr int kMaxTerminationUnits = 99;

  RegisterReturnUI();

  // The type and product buttons, the units within their limit and the
  // units title.
  void UpdateInfo() override;
  void SelectTypeBtnClick(int idx);
  void SaveBtnClick() override;

  // FAULTY_DEVOLUTION for kFaulty, TERMINATION for kTermination.
  Operations Operation() const;

  // kFaulty or kTermination; kept from one opening to the next.
  int TypeIdx = kFaulty;

  ChoiceButtons* TypeButtons = nullptr;  // TypeBtn0 "DEFECTUOSA", TypeBtn1 "BAJA"
  // The note area, moved up while the soft keyboard shows, and its input.
  Scene::Node* CommentsRT = nullptr;
  Scene::InputField* NoteEd = nullptr;

 protected:
  void FillForm() override;

 private:
  void BuildLayout();
};

}  // namespace Velmora
