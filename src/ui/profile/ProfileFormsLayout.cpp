/*
 * Builds the two profile forms, the personal data and the new password, as a single column each.
 * Column starts a stack with the title, AddField puts a caption and an input under what is already
 * there, and AddSave closes the column with the button. The order of the calls is thus the order
 * on the screen. Each input is returned and kept in the form's member.
 */
#include "ui/profile/ChangePwdFormUI.h"
#include "ui/profile/ProfileFormUI.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {

constexpr float kTitleHeight = 90;
constexpr float kBelowTitle = 20;
constexpr float kCaptionHeight = 56;
// Much less than the gap below the title, so that a caption stays close to its own input.
constexpr float kBelowCaption = 4;

// The form's title, its fields and its save, one under the other.
Widgets::Stack Column(Scene::Node* form, const std::string& title) {
  Widgets::Stack column(form, 0, 0);
  column.Add(Widgets::AddTitle(form, "TitleLabel", title), kTitleHeight, kBelowTitle);
  return column;
}

// A caption above an input.
Scene::InputField* AddField(Widgets::Stack& column, const std::string& name, const std::string& caption,
                            Scene::ContentType type = Scene::ContentType::Standard) {
  // The stack knows the form it was made for, so label and input become children of the same node
  // the stack positions.
  Scene::Node* form = column.Parent();
  auto* label = column.Add(Widgets::AddLabel(form, name + "Caption", caption, Style::kSecondarySize), kCaptionHeight,
                           kBelowCaption);
  label->SetColor(Style::kTextSecondary);
  return column.Add(Widgets::AddInput(form, name, "", type), Style::kInputHeight);
}

// Returns the button without a listener, because each form connects its own Save.
Scene::Button* AddSave(Widgets::Stack& column) {
  column.Skip(Style::kGap);
  return column.Add(Widgets::AddButton(column.Parent(), "SaveBtn", "Guardar"), Style::kFooterButtonHeight);
}

}  // namespace

// A new field goes in as one more AddField at its place in the column; those after it move down by
// themselves.
void ProfileFormUI::BuildLayout() {
  Stretch({Style::kMargin, 0, Style::kMargin, 0});
  Widgets::Stack column = Column(this, sectionTitle);
  NameInput = AddField(column, "NameInput", "Nombre");
  SurnameInput = AddField(column, "SurnameInput", "Apellidos");
  NIFInput = AddField(column, "NIFInput", "NIF");
  PhoneInput = AddField(column, "PhoneInput", "Teléfono", Scene::ContentType::Phone);
  BirthdateInput = AddField(column, "BirthdateInput", "Fecha de nacimiento");
  EmailInput = AddField(column, "EmailInput", "Correo electrónico", Scene::ContentType::Email);
  PostalCodeInput = AddField(column, "PostalCodeInput", "Código postal");
  AddSave(column)->onClick.AddListener([this] { Save(); });
}

// Both inputs are of the password type, the repeated one too, so neither shows what is typed.
void ChangePwdFormUI::BuildLayout() {
  Stretch({Style::kMargin, 0, Style::kMargin, 0});
  Widgets::Stack column = Column(this, sectionTitle);
  NewPwdInput = AddField(column, "NewPwdInput", "Nueva contraseña", Scene::ContentType::Password);
  RepeatPwdInput = AddField(column, "RepeatPwdInput", "Repite la contraseña", Scene::ContentType::Password);
  AddSave(column)->onClick.AddListener([this] { Save(); });
}

}  // namespace Velmora
