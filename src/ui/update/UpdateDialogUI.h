#pragma once

#include <functional>
#include <string>

#include "core/Task.h"
#include "scene/Button.h"
#include "scene/Image.h"
#include "scene/Label.h"
#include "ui/shell/Section.h"

namespace Velmora {

// The update and maintenance dialog of start-up: why the app cannot go on
// as it is, the release notes, and the ways out: continue (optional update),
// download and install, download from the web, or close.
class UpdateDialogUI : public Section {
 public:
  using DialogCallback = std::function<void(DialogResult)>;

  UpdateDialogUI();

  using Section::Show;
  void Show() override;
  void Hide() override;

  void ShowUpdateDialog(DialogCallback callback);
  void ContinueBtnClick();
  void UpdateBtnClick();
  void CloseAppBtnClick();
  void OpenWebBtnClick();

  Scene::Label* Title = nullptr;
  Scene::Label* Message = nullptr;
  Scene::Label* Maintenance = nullptr;
  Scene::Label* Filename = nullptr;
  Scene::Label* ErrorValue = nullptr;
  Scene::Image* progressBar = nullptr;
  Scene::Node* UpdatePanel = nullptr;
  Scene::Button* CloseAppBtn = nullptr;
  Scene::Button* UpdateAppBtn = nullptr;
  Scene::Button* ContinueBtn = nullptr;
  Scene::Button* OpenWebBtn = nullptr;
  DialogResult dialogResult = DialogResult::OK;
  DialogCallback Callback;

  static constexpr const char* kUpdatesFolder = "updates";

 protected:
  void AnimateShow() override;

 private:
  void BuildLayout();
  // Stacks the buttons that are shown from the card's bottom up, so a hidden
  // one leaves no gap.
  void StackButtons();
  Task UpdateProcess();
  bool LaunchApkInstaller(const std::string& apkPath);
  void End(DialogResult result);

  // The update on offer may be skipped: Continue stays offered, also after
  // a failed download.
  bool _optionalUpdate = false;
};

}  // namespace Velmora
