#pragma once

#include <set>
#include <string>
#include <vector>

#include "scene/Button.h"
#include "scene/Label.h"
#include "ui/shell/Singleton.h"

namespace Velmora {

class Section;
class ProfileFormUI;
class ChangePwdFormUI;

// The menus around the screens: the main menu and the profile menu (which
// grow in width), the menu and back buttons, and the stack of detail
// screens opened on top of the current one.
class UIManager : public Singleton<UIManager> {
 public:
  UIManager();

  void MenuOptionClick(const std::string& option);
  void ShowMainMenu();
  void HideMainMenu();
  void ShowProfileMenu();
  void HideProfileMenu();
  void SetMenuBarForDetailSection(Section* detailSection);
  void Back();
  void ResetBreadCrumb();
  void SetupProfile();
  void SetupPendingTicketsMenu(bool show);
  void SetupProfileMenuBar() {}

  // Headers report when they come and go: the menu bar is shown while a
  // screen with a header is visible.
  void HeaderShown(const Scene::Node* header, bool shown);
  // Full-screen panels over a screen report too: while one is shown the
  // menu bar stays hidden (ModalBackdrop).
  void CoverShown(const Scene::Node* cover, bool shown);

  float _uiTweenDuration = 0.5f;
  Scene::Vec3 _mainMenuStartScale{0, 1, 1};
  Scene::Node* MainMenuRect = nullptr;
  Scene::Node* ProfileMenuRect = nullptr;
  Scene::Node* MainMenuBGRect = nullptr;
  Scene::Node* ProfileMainRect = nullptr;
  Scene::Node* ProfileDataRect = nullptr;
  Scene::Node* ProfileChangePwdRect = nullptr;
  Scene::Button* MenuBtn = nullptr;
  Scene::Button* BackBtn = nullptr;
  // The connected driver's name and surname, set as the main menu opens.
  Scene::Label* UserName = nullptr;
  ProfileFormUI* ProfileForm = nullptr;
  ChangePwdFormUI* ChangePwdForm = nullptr;
  Scene::Node* PendingTicketsOptionMenu = nullptr;
  std::vector<Section*> DetailSections;

 private:
  void BuildLayout();
  Scene::Button* AddOption(Scene::Node* menu, const std::string& option, const std::string& text, float top);
  void CloseOpenMenus();
  void ShowMenu(Scene::Node* menu);
  void HideMenu(Scene::Node* menu);
  void ShowMenuBar();

  Scene::Node* _bar = nullptr;
  std::set<const Scene::Node*> _headersShown;
  std::set<const Scene::Node*> _coversShown;
};

}  // namespace Velmora
