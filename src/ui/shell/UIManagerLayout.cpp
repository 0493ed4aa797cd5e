#include "scene/ScrollList.h"
#include "scene/VerticalList.h"
#include "ui/profile/ChangePwdFormUI.h"
#include "ui/shell/GetVersion.h"
#include "ui/profile/ProfileFormUI.h"
#include "ui/shell/Style.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {

constexpr float kMenuWidth = 780;
constexpr float kOptionHeight = 150;

// The main menu grows from the left edge; the profile menu from the right
// edge over the whole width, so that when it opens over the main menu no
// cut entry of that menu shows beside it.
Scene::Image* AddMenuPanel(Scene::Node* parent, const std::string& name, bool left) {
  auto* panel = Widgets::AddFill(parent, name, Style::kCard);
  if (left) {
    panel->SetAnchors({0, 0}, {0, 1});
    panel->SetOffsets({0, 0}, {kMenuWidth, 0});
  } else {
    panel->Stretch();
  }
  panel->SetPivot({left ? 0.0f : 1.0f, 0.5f});
  panel->SetActive(false);
  auto* top = Widgets::AddFill(panel, "Top", Style::kPrimary);
  top->StretchTop(0, Style::kHeaderHeight);
  return panel;
}

}  // namespace

Scene::Button* UIManager::AddOption(Scene::Node* menu, const std::string& option, const std::string& text,
                                    float top) {
  auto* button = Widgets::AddButton(menu, "MenuOption_" + option, text, Widgets::ButtonKind::Plain);
  button->StretchTop(top, kOptionHeight);
  button->GetLabel()->Stretch({Style::kMargin, 0, Style::kMargin, 0});
  button->GetLabel()->SetAlignment(Scene::HorizontalAlign::Left);
  auto* line = Widgets::AddFill(button, "Line", Style::kCardBorder);
  line->StretchBottom(0, 1);
  // Copies the option name into the listener, because the reference parameter may not outlive this
  // call.
  button->onClick.AddListener([this, option] { MenuOptionClick(option); });
  return button;
}

void UIManager::BuildLayout() {
  Stretch();

  // The bar over the header's left end, shown while a screen with a header is.
  _bar = AddChild<Scene::Node>("MenuBar");
  _bar->SetRect(0, 0, Style::kTouchTarget + 2 * Style::kGap, Style::kHeaderHeight);
  _bar->SetActive(false);
  MenuBtn = Widgets::AddButton(_bar, "MenuBtn", "☰");
  MenuBtn->SetRect(Style::kGap, 10, Style::kTouchTarget, Style::kTouchTarget);
  MenuBtn->GetLabel()->SetFontSize(64);
  MenuBtn->onClick.AddListener([this] { MenuOptionClick("showmenu"); });
  BackBtn = Widgets::AddButton(_bar, "BackBtn", "←");
  BackBtn->SetRect(Style::kGap, 10, Style::kTouchTarget, Style::kTouchTarget);
  BackBtn->GetLabel()->SetFontSize(64);
  BackBtn->onClick.AddListener([this] { Back(); });
  BackBtn->SetActive(false);

  auto* shade = AddChild<Scene::Button>("MainMenuBGRect");
  shade->Stretch();
  shade->SetColor({0, 0, 0, 0.4f});
  shade->onClick.AddListener([this] { MenuOptionClick("closedialog"); });
  shade->SetActive(false);
  MainMenuBGRect = shade;

  MainMenuRect = AddMenuPanel(this, "MainMenuRect", true);
  auto* menuTitle = Widgets::AddTitle(MainMenuRect, "MenuTitle", "Menú");
  menuTitle->StretchTop(0, Style::kHeaderHeight, Style::kMargin, Style::kMargin);
  menuTitle->SetColor(Style::kOnPrimary);
  UserName = Widgets::AddLabel(MainMenuRect, "UserName", "", Style::kSecondarySize);
  UserName->StretchTop(Style::kHeaderHeight + Style::kGap, 60, Style::kMargin, Style::kMargin);
  UserName->SetColor(Style::kTextSecondary);
  UserName->SetWrap(false);
  UserName->SetElide(true);
  // Options stack, so a hidden one leaves no gap.
  auto* options = MainMenuRect->AddChild<Scene::VerticalList>("MainMenuOptions");
  options->StretchTop(Style::kHeaderHeight + 100, 0);
  AddOption(options, "home", "Inicio", 0);
  AddOption(options, "profile", "Mi perfil", 0);
  PendingTicketsOptionMenu = AddOption(options, "pendingtickets", "Incidencias pendientes", 0);
  PendingTicketsOptionMenu->SetActive(false);
  AddOption(options, "login", "Cambiar de usuario", 0);
  AddOption(options, "closesession", "Cerrar sesión", 0);
  AddOption(options, "exit", "Salir", 0);
  AddOption(options, "closedialog", "Cerrar menú", 0);
  auto* version = MainMenuRect->AddChild<GetVersion>("Version");
  version->StretchBottom(Style::kMargin, 60, Style::kMargin, Style::kMargin);
  version->SetFontSize(Style::kSecondarySize);
  version->SetColor(Style::kTextSecondary);

  ProfileMenuRect = AddMenuPanel(this, "ProfileMenuRect", false);
  auto* profileTitle = Widgets::AddTitle(ProfileMenuRect, "ProfileTitle", "Mi perfil");
  profileTitle->StretchTop(0, Style::kHeaderHeight, Style::kMargin, Style::kMargin);
  profileTitle->SetColor(Style::kOnPrimary);

  ProfileMainRect = ProfileMenuRect->AddChild<Scene::Node>("ProfileMainRect");
  ProfileMainRect->Stretch({0, Style::kHeaderHeight, 0, 0});
  AddOption(ProfileMainRect, "profiledata", "Datos personales", Style::kGap);
  AddOption(ProfileMainRect, "changepwd", "Cambiar contraseña", Style::kGap + kOptionHeight);
  AddOption(ProfileMainRect, "profile", "Cerrar", Style::kGap + 2 * kOptionHeight);

  ProfileDataRect = ProfileMenuRect->AddChild<Scene::Node>("ProfileDataRect");
  ProfileDataRect->Stretch({0, Style::kHeaderHeight, 0, 0});
  auto* dataScroll = ProfileDataRect->AddChild<Scene::ScrollList>("ProfileDataScroll");
  dataScroll->Stretch({0, Style::kGap, 0, Style::kFooterHeight});
  auto* dataContent = dataScroll->AddChild<Scene::Node>("ProfileDataContent");
  dataContent->StretchTop(0, 1820);
  dataScroll->SetContent(dataContent);
  ProfileForm = dataContent->AddChild<ProfileFormUI>("ProfileForm");
  auto* closeData = Widgets::AddButton(ProfileDataRect, "ProfileDataCloseBtn", "Cerrar",
                                       Widgets::ButtonKind::Secondary);
  closeData->StretchBottom(Style::kGap, Style::kFooterButtonHeight, Style::kMargin, Style::kMargin);
  closeData->onClick.AddListener([this] { MenuOptionClick("profile"); });
  ProfileDataRect->SetActive(false);

  ProfileChangePwdRect = ProfileMenuRect->AddChild<Scene::Node>("ProfileChangePwdRect");
  ProfileChangePwdRect->Stretch({0, Style::kHeaderHeight + Style::kGap, 0, 0});
  ChangePwdForm = ProfileChangePwdRect->AddChild<ChangePwdFormUI>("ChangePwdForm");
  auto* closePwd = Widgets::AddButton(ProfileChangePwdRect, "ProfileChangePwdCloseBtn", "Cerrar",
                                      Widgets::ButtonKind::Secondary);
  closePwd->StretchBottom(Style::kGap, Style::kFooterButtonHeight, Style::kMargin, Style::kMargin);
  closePwd->onClick.AddListener([this] { MenuOptionClick("profile"); });
  ProfileChangePwdRect->SetActive(false);
}

}  // namespace Velmora
