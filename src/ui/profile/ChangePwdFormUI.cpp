/*
 * Checks a new password typed twice and passes it to the controller; an empty or differing entry
 * shows a dialog instead and leaves both fields as typed.
 */
#include "ui/profile/ChangePwdFormUI.h"

#include "ui/shell/DialogUI.h"
#include "ui/shell/Instance.h"
#include "ui/shell/Manager.h"

namespace Velmora {

ChangePwdFormUI::ChangePwdFormUI() { BuildLayout(); }

void ChangePwdFormUI::Clear() {
  NewPwdInput->SetText("");
  RepeatPwdInput->SetText("");
}

void ChangePwdFormUI::Save() {
  Manager& manager = Instance::Controller(*this);
  // Comes before the comparison, since two empty fields are equal and would pass it.
  if (NewPwdInput->Text().empty()) {
    manager.Dialog->ShowDialog("Debes introducir tu nueva contraseña ", sectionTitle);
    return;
  }
  if (NewPwdInput->Text() != RepeatPwdInput->Text()) {
    manager.Dialog->ShowDialog("Las contraseñas no coinciden ", sectionTitle);
    return;
  }
  manager.UpdatePassword(NewPwdInput->Text());
}

}  // namespace Velmora
