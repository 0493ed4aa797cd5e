#pragma once

namespace Velmora {

// A piece of an operation form (the photo, a keypad, a remembered-texts
// list) that takes part in the form's set-up and refresh on its own, so that
// no form has to remember to reset it. Parts are made with
// OperationForm::AddPart.
class FormPart {
 public:
  virtual ~FormPart() = default;

  // In the form's Setup, after the mode and the opened activity are known and
  // before the form fills itself.
  virtual void OnFormSetup() {}
  // In the form's UpdateInfo.
  virtual void OnFormRefresh() {}
};

}  // namespace Velmora
