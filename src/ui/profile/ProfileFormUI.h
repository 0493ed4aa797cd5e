/*
 * Declares the form whose constructor creates the inputs and whose Save reads them back and sends
 * them on.
 */
#pragma once

#include <string>

#include "scene/InputField.h"
#include "scene/Node.h"

namespace Velmora {

// The profile menu's page with the driver's personal data.
class ProfileFormUI : public Scene::Node {
 public:
  ProfileFormUI();

  void Setup();
  void Clear();
  void Save();

  // The inputs are null until BuildLayout, called by the constructor, fills them in.
  Scene::InputField* NameInput = nullptr;
  Scene::InputField* SurnameInput = nullptr;
  Scene::InputField* NIFInput = nullptr;
  Scene::InputField* PhoneInput = nullptr;
  Scene::InputField* BirthdateInput = nullptr;
  Scene::InputField* EmailInput = nullptr;
  Scene::InputField* PostalCodeInput = nullptr;
  // Heads both the page and the dialogs shown by Tell.
  std::string sectionTitle = "Editar datos personales";

 private:
  void BuildLayout();
  void Tell(const std::string& msg);
};

}  // namespace Velmora
