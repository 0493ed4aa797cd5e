#include "ui/shell/UIManager.h"

#include "api/VelmoraApi.h"
#include "scene/Runtime.h"

#include "ui/profile/ChangePwdFormUI.h"
#include "ui/shell/DialogUI.h"
#include "ui/shell/HeaderUI.h"
#include "ui/shell/Manager.h"
#include "ui/profile/ProfileFormUI.h"
#include "ui/shell/Section.h"

namespace Velmora {

// Building here sets the menu pointers before any other method can use them.
UIManager::UIManager() { BuildLayout(); }

void UIManager::CloseOpenMenus() {
  // Both menus can be open at once, since picking the profile option leaves the main menu as it
  // is.
  if (MainMenuRect->ActiveSelf()) HideMainMenu();
  if (ProfileMenuRect->ActiveSelf()) HideProfileMenu();
}

void UIManager::MenuOptionClick(const std::string& option) {
  if (option == "showmenu") {
    if (MainMenuRect->ActiveSelf()) {
      CloseOpenMenus();
    } else {
      ShowMainMenu();
    }
  } else if (option == "closedialog") {
    if (MainMenuRect->ActiveSelf()) {
      HideMainMenu();
    } else {
      CloseOpenMenus();
    }
  } else if (option == "profile") {
    // The option works as a toggle, which is why the close buttons inside the profile menu send it
    // too.
    if (ProfileMenuRect->ActiveSelf()) {
      CloseOpenMenus();
    } else {
      // Returns to the first page, whichever page was open when the menu was last closed.
      ProfileMainRect->SetActive(true);
      ProfileDataRect->SetActive(false);
      ProfileChangePwdRect->SetActive(false);
      ShowProfileMenu();
    }
  } else if (option == "profiledata") {
    ProfileForm->Setup();
    ProfileDataRect->SetActive(true);
    ProfileMainRect->SetActive(false);
  } else if (option == "changepwd") {
    ChangePwdForm->Clear();
    ProfileChangePwdRect->SetActive(true);
    ProfileMainRect->SetActive(false);
  } else if (option == "closesession") {
    Manager::Instance(*GetRuntime()).CloseSession();
    CloseOpenMenus();
  } else if (option == "login") {
    Manager::Instance(*GetRuntime()).ShowLogin();
    CloseOpenMenus();
  } else if (option == "exit") {
    Manager::Instance(*GetRuntime()).ExitApp();
    CloseOpenMenus();
  } else if (option == "home") {
    ResetBreadCrumb();
    CloseOpenMenus();
  } else {
    Manager::Instance(*GetRuntime()).Dialog->ShowDialog("Menu option: " + option, "Se ha pulsado en...");
    CloseOpenMenus();
  }
}

void UIManager::ShowMenu(Scene::Node* menu) {
  // Needs a runtime: the menus can be opened or closed only once this node is in a running scene.
  auto& tweens = GetRuntime()->Tweens();
  MainMenuBGRect->SetActive(true);
  MainMenuBGRect->SetScale({0, 0, 0});
  tweens.Scale(MainMenuBGRect, {1, 1, 1}, _uiTweenDuration, Scene::Ease::OutBack);
  menu->SetActive(true);
  // Starts at zero width and full height, so only the x scale has to be animated.
  menu->SetScale(_mainMenuStartScale);
  tweens.ScaleX(menu, 1, _uiTweenDuration, Scene::Ease::OutBack);
}

void UIManager::HideMenu(Scene::Node* menu) {
  auto& tweens = GetRuntime()->Tweens();
  tweens.Scale(MainMenuBGRect, {0, 0, 0}, _uiTweenDuration, Scene::Ease::OutBack,
               [this] { MainMenuBGRect->SetActive(false); });
  // Deactivates the menu only after the shrink; until then ActiveSelf still reports it as open.
  tweens.ScaleX(menu, 0, _uiTweenDuration, Scene::Ease::InBack, [menu] { menu->SetActive(false); });
}

void UIManager::ShowMainMenu() {
  // The connected driver, under the menu's title; nobody without one.
  const VelmoraApi* api = GetRuntime() != nullptr ? GetRuntime()->Get<VelmoraApi>() : nullptr;
  UserName->SetText(HeaderUI::DriverName(api != nullptr ? api->connectedUser.get() : nullptr));
  ShowMenu(MainMenuRect);
}
void UIManager::HideMainMenu() { HideMenu(MainMenuRect); }

void UIManager::ShowProfileMenu() {
  ProfileChangePwdRect->SetActive(false);
  ProfileDataRect->SetActive(false);
  ProfileMainRect->SetActive(true);
  ShowMenu(ProfileMenuRect);
}

void UIManager::HideProfileMenu() { HideMenu(ProfileMenuRect); }

void UIManager::SetMenuBarForDetailSection(Section* detailSection) {
  // A null section swaps the buttons without adding to the stack.
  if (detailSection != nullptr) DetailSections.push_back(detailSection);
  BackBtn->SetActive(true);
  MenuBtn->SetActive(false);
}

void UIManager::Back() {
  if (DetailSections.empty()) return;
  DetailSections.back()->Hide();
  DetailSections.pop_back();
  // With A and B stacked, the first call hides B and keeps the back button; the second hides A and
  // brings the menu button back.
  if (DetailSections.empty()) {
    BackBtn->SetActive(false);
    MenuBtn->SetActive(true);
  }
}

void UIManager::ResetBreadCrumb() {
  // Forgets the detail screens without hiding them.
  DetailSections.clear();
  BackBtn->SetActive(false);
  MenuBtn->SetActive(true);
}

void UIManager::SetupProfile() { ProfileForm->Setup(); }

void UIManager::SetupPendingTicketsMenu(bool show) { PendingTicketsOptionMenu->SetActive(show); }

void UIManager::HeaderShown(const Scene::Node* header, bool shown) {
  if (shown) {
    // A set keyed by node ignores repeated reports, and lets headers overlap: if B appears before
    // A goes, B remains and the bar stays.
    _headersShown.insert(header);
  } else {
    _headersShown.erase(header);
  }
  ShowMenuBar();
}

void UIManager::CoverShown(const Scene::Node* cover, bool shown) {
  if (shown) {
    _coversShown.insert(cover);
  } else {
    _coversShown.erase(cover);
  }
  ShowMenuBar();
}

// Covers win over headers: with one header and two covers the bar returns only after both covers
// have gone.
void UIManager::ShowMenuBar() { _bar->SetActive(!_headersShown.empty() && _coversShown.empty()); }

}  // namespace Velmora
