#pragma once

#include <string>

#include "scene/Button.h"
#include "scene/InputField.h"
#include "ui/shell/Section.h"

namespace Velmora {

// The login screen: user name (or e-mail) and password, remembered from the
// last attempt; exit, password recovery and the server mode switch.
class LoginUI : public Section {
 public:
  LoginUI();

  using Section::Show;
  void Show() override;
  void Clear();
  void Save();
  void ServerChangeMode();
  void RecoverPwd();
  void ExitBtn();

  Scene::InputField* LoginInput = nullptr;
  Scene::InputField* PasswordInput = nullptr;
  std::string loginTitle = "Iniciar sesión";

 private:
  void BuildLayout();
  void ShowServerMode();

  Scene::Button* _serverModeBtn = nullptr;
};

}  // namespace Velmora
