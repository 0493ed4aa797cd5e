#include "ui/profile/ChangePwdFormUI.h"
#include "ui/profile/ProfileFormUI.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {

constexpr float kFieldStep = 60 + Style::kInputHeight + Style::kGap;

// A caption above an input, stacked from `top`.
Scene::InputField* AddField(Scene::Node* form, const std::string& name, const std::string& caption, float top,
                            Scene::ContentType type = Scene::ContentType::Standard) {
  auto* label = Widgets::AddLabel(form, name + "Caption", caption, Style::kSecondarySize);
  label->StretchTop(top, 56);
  label->SetColor(Style::kTextSecondary);
  auto* input = Widgets::AddInput(form, name, "", type);
  input->StretchTop(top + 60, Style::kInputHeight);
  return input;
}

Scene::Button* AddSave(Scene::Node* form, float top) {
  auto* save = Widgets::AddButton(form, "SaveBtn", "Guardar");
  save->StretchTop(top + Style::kGap, Style::kFooterButtonHeight);
  return save;
}

}  // namespace

void ProfileFormUI::BuildLayout() {
  Stretch({Style::kMargin, 0, Style::kMargin, 0});
  auto* title = Widgets::AddTitle(this, "TitleLabel", sectionTitle);
  title->StretchTop(0, 90);
  float top = 110;
  NameInput = AddField(this, "NameInput", "Nombre", top);
  SurnameInput = AddField(this, "SurnameInput", "Apellidos", top += kFieldStep);
  NIFInput = AddField(this, "NIFInput", "NIF", top += kFieldStep);
  PhoneInput = AddField(this, "PhoneInput", "Teléfono", top += kFieldStep, Scene::ContentType::Phone);
  BirthdateInput = AddField(this, "BirthdateInput", "Fecha de nacimiento", top += kFieldStep);
  EmailInput = AddField(this, "EmailInput", "Correo electrónico", top += kFieldStep, Scene::ContentType::Email);
  PostalCodeInput = AddField(this, "PostalCodeInput", "Código postal", top += kFieldStep);
  AddSave(this, top + kFieldStep)->onClick.AddListener([this] { Save(); });
}

void ChangePwdFormUI::BuildLayout() {
  Stretch({Style::kMargin, 0, Style::kMargin, 0});
  auto* title = Widgets::AddTitle(this, "TitleLabel", sectionTitle);
  title->StretchTop(0, 90);
  float top = 110;
  NewPwdInput = AddField(this, "NewPwdInput", "Nueva contraseña", top, Scene::ContentType::Password);
  RepeatPwdInput = AddField(this, "RepeatPwdInput", "Repite la contraseña", top += kFieldStep,
                            Scene::ContentType::Password);
  AddSave(this, top + kFieldStep)->onClick.AddListener([this] { Save(); });
}

}  // namespace Velmora
