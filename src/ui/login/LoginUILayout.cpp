/*
 * Builds the login screen's node tree, called from the LoginUI constructor, and ties each button
 * to its handler. A brand band takes the top, a card with the two inputs overlaps its lower edge,
 * and the exit button, mode button and version label are stacked upwards from the bottom. The
 * inputs and the mode button are kept in members because Show, Save and ShowServerMode use them
 * later.
 */
#include "ui/shell/GetVersion.h"
#include "ui/login/LoginUI.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {

void LoginUI::BuildLayout() {
  Stretch();
  auto* panel = Widgets::AddFill(this, "Panel", Style::kBackground);
  panel->Stretch();
  SetScreenRect(panel);

  auto* brand = Widgets::AddFill(panel, "Brand", Style::kPrimary);
  brand->StretchTop(0, 520);
  auto* name = Widgets::AddLabel(brand, "AppName", "Velmora", 120, true);
  // The name spans 170 to 330, and the tagline starts at 330.
  name->StretchTop(170, 160, Style::kMargin, Style::kMargin);
  name->SetAlignment(Scene::HorizontalAlign::Center);
  name->SetColor(Style::kOnPrimary);
  auto* tagline = Widgets::AddLabel(brand, "Tagline", "Reparto de gas envasado", Style::kBodySize);
  tagline->StretchTop(330, 70, Style::kMargin, Style::kMargin);
  tagline->SetAlignment(Scene::HorizontalAlign::Center);
  tagline->SetColor(Style::kOnPrimary);

  auto* card = Widgets::AddCard(panel, "LoginCard");
  // The band ends at 520 and the card starts at 440, so they overlap by 80.
  card->StretchTop(440, 960, Style::kMargin, Style::kMargin);
  // Member initializers run before the constructor's body, so loginTitle already holds its text
  // here.
  auto* title = Widgets::AddTitle(card, "TitleLabel", loginTitle);
  title->StretchTop(Style::kMargin, 90, Style::kMargin, Style::kMargin);

  // Caption and field form a pair: the caption spans 180 to 236 and the field starts at 240. The
  // password pair repeats this 220 lower, at 400 and 460, so a kInputHeight above 160 would push
  // the first field into the second caption.
  auto* userCaption = Widgets::AddLabel(card, "LoginCaption", "Usuario o correo electrónico", Style::kSecondarySize);
  userCaption->StretchTop(180, 56, Style::kMargin, Style::kMargin);
  userCaption->SetColor(Style::kTextSecondary);
  LoginInput = Widgets::AddInput(card, "LoginInput", "nombre@empresa.es", Scene::ContentType::Email);
  LoginInput->StretchTop(240, Style::kInputHeight, Style::kMargin, Style::kMargin);

  auto* pwdCaption = Widgets::AddLabel(card, "PasswordCaption", "Contraseña", Style::kSecondarySize);
  pwdCaption->StretchTop(400, 56, Style::kMargin, Style::kMargin);
  pwdCaption->SetColor(Style::kTextSecondary);
  PasswordInput = Widgets::AddInput(card, "PasswordInput", "", Scene::ContentType::Password);
  PasswordInput->StretchTop(460, Style::kInputHeight, Style::kMargin, Style::kMargin);

  auto* save = Widgets::AddButton(card, "SaveBtn", "Entrar");
  save->StretchTop(640, Style::kFooterButtonHeight, Style::kMargin, Style::kMargin);
  save->onClick.AddListener([this] { Save(); });

  auto* recover = Widgets::AddButton(card, "RecoverPwdBtn", "¿Ha olvidado su contraseña?", Widgets::ButtonKind::Plain);
  recover->StretchTop(820, 110, Style::kMargin, Style::kMargin);
  recover->GetLabel()->SetColor(Style::kPrimary);
  recover->onClick.AddListener([this] { RecoverPwd(); });

  // The caption is left empty because ShowServerMode writes it each time the screen is shown.
  _serverModeBtn = Widgets::AddButton(panel, "ServerChangeModeBtn", "", Widgets::ButtonKind::Secondary);
  _serverModeBtn->StretchBottom(Style::kMargin + Style::kFooterButtonHeight + Style::kGap, Style::kTouchTarget,
                                Style::kMargin, Style::kMargin);
  _serverModeBtn->onClick.AddListener([this] { ServerChangeMode(); });

  auto* exit = Widgets::AddButton(panel, "ExitBtn", "Salir", Widgets::ButtonKind::Secondary);
  exit->StretchBottom(Style::kMargin, Style::kFooterButtonHeight, Style::kMargin, Style::kMargin);
  exit->onClick.AddListener([this] { ExitBtn(); });

  auto* version = panel->AddChild<GetVersion>("Version");
  // The inset adds up what lies below: the margin, the exit button, a gap, the mode button and a
  // second gap. A height changed in that stack must be changed here too.
  version->StretchBottom(Style::kMargin + Style::kFooterButtonHeight + Style::kTouchTarget + 2 * Style::kGap, 50,
                         Style::kMargin, Style::kMargin);
  version->SetFontSize(Style::kSecondarySize);
  version->SetColor(Style::kTextSecondary);
  version->SetAlignment(Scene::HorizontalAlign::Center);
}

}  // namespace Velmora
