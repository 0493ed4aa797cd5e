/*
 * Fills the login fields from the stored values, checks and stores what the driver enters, and
 * hands it to the manager to log in. The user name is kept in the settings store and the password
 * in the secure store. Switching the server mode goes back through Show, so the fields and the
 * mode button are refreshed together.
 */
#include "ui/login/LoginUI.h"

#include "api/StorageKeys.h"
#include "api/VelmoraApi.h"
#include "core/Text.h"
#include "platform/Services.h"
#include "scene/Label.h"
#include "ui/shell/DialogUI.h"
#include "ui/shell/Instance.h"
#include "ui/shell/Manager.h"

namespace Velmora {

LoginUI::LoginUI() { BuildLayout(); }

void LoginUI::Show() {
  Section::Show();
  Clear();
  Platform::Services& services = Instance::Services(*this);
  LoginInput->SetText(services.settings.GetText(StorageKeys::kLastUserName, ""));
  PasswordInput->SetText(services.secure.GetText(StorageKeys::kLastPassword, ""));
  Instance::Controller(*this).UpdateServerModeInfo();
  ShowServerMode();
}

void LoginUI::Clear() {
  LoginInput->SetText("");
  PasswordInput->SetText("");
}

void LoginUI::Save() {
  // Lower-cased in the field itself, so the driver sees the same name that is checked, stored and
  // sent.
  LoginInput->SetText(Text::ToLower(LoginInput->Text()));
  Manager& manager = Instance::Controller(*this);
  if (LoginInput->Text().empty()) {
    manager.Dialog->ShowDialog("Debes introducir tu nombre de usuario o correo electrónico", loginTitle);
    return;
  }
  if (PasswordInput->Text().empty()) {
    manager.Dialog->ShowDialog("Debes introducir tu contraseña", loginTitle);
    return;
  }
  Platform::Services& services = Instance::Services(*this);
  // Both values are stored before the login starts, so they are there at the next Show even if the
  // login fails. An empty field returns earlier and leaves the stored values untouched.
  services.settings.SetText(StorageKeys::kLastUserName, LoginInput->Text());
  services.settings.Save();
  services.secure.SetText(StorageKeys::kLastPassword, PasswordInput->Text());
  services.secure.Commit();
  manager.Login(LoginInput->Text(), PasswordInput->Text());
}

void LoginUI::ServerChangeMode() {
  VelmoraApi& api = Instance::Api(*this);
  api.SetServerProductionMode(!api.ServerModeProduction);
  // Show reads the fields from storage again, so anything typed but not yet submitted is replaced
  // by the last stored values.
  Show();
}

void LoginUI::RecoverPwd() {
  const std::string& address = Instance::Api(*this).RecoverPwdUrl;
  if (Instance::Services(*this).app.OpenUrl(address)) return;
  // Without a browser the driver still learns where to go.
  Instance::Controller(*this).Dialog->ShowDialog(
      "No se ha podido abrir el navegador. Visite " + address + " para recuperar su contraseña.",
      "Recuperar contraseña");
}

void LoginUI::ExitBtn() { Instance::Controller(*this).ExitApp(); }

void LoginUI::ShowServerMode() {
  // Without a mode button or its label there is nothing to update, and Show still completes.
  if (_serverModeBtn == nullptr || _serverModeBtn->GetLabel() == nullptr) return;
  const bool production = Instance::Api(*this).ServerModeProduction;
  _serverModeBtn->GetLabel()->SetText(production ? "Servidor: producción" : "Servidor: desarrollo");
}

}  // namespace Velmora
