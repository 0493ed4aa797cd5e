/*
 * Shows the modal dialog and passes on the answer. The shorter ShowDialog forms lead to the
 * longest one, which stores the callback, fills in the texts, picks the buttons and shows the
 * card; each button ends in Answer.
 */
#include "ui/shell/DialogUI.h"

namespace Velmora {

DialogUI::DialogUI() { BuildLayout(); }

void DialogUI::Show() { Section::Show(); }
void DialogUI::AnimateShow() { Section::AnimateShow(); }
void DialogUI::Hide() { Section::Hide(); }

void DialogUI::ShowDialog(const std::string& msg, const std::string& title) {
  ShowDialog(msg, title, DialogType::MESSAGE, "", "", nullptr);
}

void DialogUI::ShowDialog(const std::string& msg, const std::string& title, DialogType dt, DialogCallback callback) {
  ShowDialog(msg, title, dt, "", "", std::move(callback));
}

void DialogUI::ShowDialog(const std::string& msg, const std::string& title, DialogType dt,
                          const std::string& inputtext, const std::string& inputlabel, DialogCallback callback) {
  Callback = std::move(callback);
  Title->SetText(title);
  Message->SetText(msg);
  if (!inputlabel.empty()) {
    Inputbox->SetActive(true);
    Inputbox->SetText(inputtext);
    // The caption is found by position, so the order in which BuildLayout adds the input's
    // children matters.
    if (auto* caption = dynamic_cast<Scene::Label*>(Inputbox->Child(2))) caption->SetText(inputlabel);
  } else {
    Inputbox->SetActive(false);
  }
  switch (dt) {
    case DialogType::MESSAGE:
      OkBtn->SetActive(true);
      AcceptBtn->SetActive(false);
      CancelBtn->SetActive(false);
      break;
    case DialogType::QUESTION:
    case DialogType::INPUT:
      OkBtn->SetActive(false);
      AcceptBtn->SetActive(true);
      CancelBtn->SetActive(true);
      break;
  }
  // Comes after the message and the input box are set, since both count towards the height.
  FitToMessage();
  Show();
}

void DialogUI::Answer(DialogResult result) {
  // Hidden before the callback runs, so a dialog opened by the callback stays on screen.
  Hide();
  dialogResult = result;
  if (Callback) {
    // A copy: the callback may show the dialog again and replace Callback.
    auto callback = Callback;
    callback(result);
  }
}

void DialogUI::OkBtnClick() { Answer(DialogResult::OK); }
void DialogUI::AcceptBtnClick() { Answer(DialogResult::OK); }
void DialogUI::CancelBtnClick() { Answer(DialogResult::CANCEL); }

}  // namespace Velmora
