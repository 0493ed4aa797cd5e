/*
 * Holds one set of widgets and one callback that ShowDialog refills, so a second call replaces the
 * question on screen instead of waiting behind it.
 */
#pragma once

#include <functional>
#include <string>

#include "scene/Button.h"
#include "scene/InputField.h"
#include "scene/Label.h"
#include "scene/ScrollList.h"
#include "ui/shell/Section.h"

namespace Velmora {

// The one modal dialog: messages, yes/no questions and error reports.
class DialogUI : public Section {
 public:
  using DialogCallback = std::function<void(DialogResult)>;

  DialogUI();

  using Section::Show;
  void Show() override;
  void Hide() override;

  // A message with one OK button and no callback.
  void ShowDialog(const std::string& msg, const std::string& title);
  void ShowDialog(const std::string& msg, const std::string& title, DialogType dt, DialogCallback callback);
  // The input box appears only with a non-empty inputlabel; the dialog type just picks the
  // buttons.
  void ShowDialog(const std::string& msg, const std::string& title, DialogType dt, const std::string& inputtext,
                  const std::string& inputlabel, DialogCallback callback);

  void OkBtnClick();
  void AcceptBtnClick();
  void CancelBtnClick();

  Scene::Label* Title = nullptr;
  Scene::Label* Message = nullptr;
  // The callback receives only the result, so typed text has to be read from here.
  Scene::InputField* Inputbox = nullptr;
  Scene::Button* OkBtn = nullptr;
  Scene::Button* CancelBtn = nullptr;
  Scene::Button* AcceptBtn = nullptr;
  // Set by Answer just before the callback; ShowDialog does not reset it.
  DialogResult dialogResult = DialogResult::OK;
  DialogCallback Callback;

 protected:
  void AnimateShow() override;

 private:
  void BuildLayout();
  void FitToMessage();
  void Answer(DialogResult result);

  Scene::Image* _card = nullptr;
  Scene::ScrollList* _messageScroll = nullptr;
};

}  // namespace Velmora
