#pragma once

#include <string>

#include "scene/InputField.h"
#include "scene/Node.h"

namespace Velmora {

// The profile menu's page for a new password.
class ChangePwdFormUI : public Scene::Node {
 public:
  ChangePwdFormUI();

  void Clear();
  void Save();

  Scene::InputField* NewPwdInput = nullptr;
  Scene::InputField* RepeatPwdInput = nullptr;
  std::string sectionTitle = "Cambiar contraseña";

 private:
  void BuildLayout();
};

}  // namespace Velmora
