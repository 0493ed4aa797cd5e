/*
 * Checks the personal data and sends it to the controller. Save tests name, surname and email in
 * that order and stops with a dialog at the first empty one; the other four fields may stay empty.
 */
#include "ui/profile/ProfileFormUI.h"

#include "core/Text.h"
#include "ui/shell/DialogUI.h"
#include "ui/shell/Instance.h"
#include "ui/shell/Manager.h"

namespace Velmora {

ProfileFormUI::ProfileFormUI() { BuildLayout(); }

void ProfileFormUI::Setup() { Clear(); }

void ProfileFormUI::Clear() {
  for (auto* input : {NameInput, SurnameInput, NIFInput, PhoneInput, BirthdateInput, EmailInput, PostalCodeInput}) {
    input->SetText("");
  }
}

void ProfileFormUI::Tell(const std::string& msg) { Instance::Controller(*this).Dialog->ShowDialog(msg, sectionTitle); }

void ProfileFormUI::Save() {
  if (NameInput->Text().empty()) return Tell("Debes introducir tu nombre ");
  if (SurnameInput->Text().empty()) return Tell("Debes introducir tus apellidos ");
  // Written back to the field, so the form shows the address that is sent.
  EmailInput->SetText(Text::ToLower(EmailInput->Text()));
  if (EmailInput->Text().empty()) return Tell("Debes introducir tu correo electrónico ");
  // Rewrites 12-05-1990 as 12/05/1990; the date gets no other check here.
  if (!BirthdateInput->Text().empty()) BirthdateInput->SetText(Text::ReplaceAll(BirthdateInput->Text(), "-", "/"));
  Instance::Controller(*this).UpdateProfile(NameInput->Text(), SurnameInput->Text(), NIFInput->Text(),
                                            BirthdateInput->Text(), PhoneInput->Text(), EmailInput->Text(),
                                            PostalCodeInput->Text());
}

}  // namespace Velmora
