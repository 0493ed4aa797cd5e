#pragma once

#include <memory>
#include <set>
#include <string>

#include "api/ApiCallback.h"
#include "model/Enumerations.h"
#include "model/Message.h"
#include "scene/Button.h"
#include "scene/Image.h"
#include "scene/InputField.h"
#include "scene/Label.h"
#include "scene/ScrollList.h"
#include "scene/VerticalList.h"
#include "ui/forms/OperationForm.h"

namespace Velmora {


// The incidence form and its message thread. Opened for a new incidence it
// takes a message and an optional photo and registers them; opened on an
// existing incidence it shows the incidence's text read-only and the thread
// of its messages, opens each of them over the screen (confirming a message
// to the driver as read) and sends the driver's reply. Back leads to where
// it was opened from.
//
// The overlay ShowMessagePanel shows one message (MessageHeaderPanel,
// CloseMessageBtn) or the reply being written (MessageHeaderReplyPanel,
// CancelReplyBtn, SaveReplyBtn). The form's Cancel and Cancel-edit leave the
// screen (BackBtnClick); the overlay's Close and Cancel only close the
// overlay (CloseMessageClick), so that the thread stays in view. An
// incidence is never deleted from here: no server operation would follow.
//
// The screen does not hide itself at start-up (the controller's closing of
// every screen hides it).
class RegisterIncidenceUI : public OperationForm {
 public:
  RegisterIncidenceUI();

  void SaveBtnClick() override;
  // The header, the photo buttons, and the thread rebuilt from the cached
  // messages of the incidence.
  void UpdateInfo() override;

  // ---- The thread ------------------------------------------------------------
  void Clear();
  void AddMessage(const std::shared_ptr<Models::Message>& message);
  // The shown row of the message with that id takes the cached message again
  // (its colour follows a read confirmation).
  void UpdateMessage(const Models::Message& message);
  void ResetScroll();

  // ---- The overlay -----------------------------------------------------------
  // A thread row's touch: the message over the screen; one that is unread and
  // addressed to the driver is confirmed as read.
  void ShowMessageClick(const std::shared_ptr<Models::Message>& message);
  void ConfirmReadMessageResult(int messageId, ErrorCodes Error, const std::string& errmsg);
  void ReplyClick();
  // Checks the reply and sends it, without the loading panel.
  void SaveReplyBtnClick();
  // A reply the server took is sent, also when the refresh after it failed
  // (then a dialog says so); a dead session ends on the login screen;
  // otherwise the overlay stays with its text, to send again.
  void SaveReplyResult(ErrorCodes Error, const std::string& errmsg, const SubmitOutcome& outcome = {});
  void CloseMessageClick();

  // The message open in the overlay; null while a reply is written.
  const std::shared_ptr<Models::Message>& CurrentMessageInView() const { return _currentMessageInView; }

  Scene::InputField* MessageEd = nullptr;
  Scene::Node* PhotoButtons = nullptr;
  Scene::Button* ReplyBtn = nullptr;
  Scene::Node* ThreadPanel = nullptr;
  Scene::ScrollList* ThreadSR = nullptr;
  Scene::VerticalList* grid = nullptr;
  Scene::Label* ThreadEmptyLabel = nullptr;

  Scene::Image* ShowMessagePanel = nullptr;
  Scene::Node* MessageHeaderPanel = nullptr;
  Scene::Node* MessageHeaderReplyPanel = nullptr;
  Scene::Label* MessageSender = nullptr;
  Scene::Label* MessageDate = nullptr;
  Scene::Label* MessageReadAt = nullptr;
  Scene::InputField* MessageTA = nullptr;
  Scene::Button* CloseMessageBtn = nullptr;
  Scene::Button* SaveReplyBtn = nullptr;
  Scene::Button* CancelReplyBtn = nullptr;

 protected:
  void FillForm() override;
  // Nothing: the screen does not hide itself at start-up.
  void Start() override {}

 private:
  void BuildLayout();
  void BuildMessagePanel();
  // The two arrangements of the body: the whole body for a new incidence's
  // message, or a strip on top of the thread for an existing one.
  void LayOutBody();
  // The message text under the overlay's header of `headerHeight`.
  void PlaceMessageText(float headerHeight);
  // Closes the overlay and goes back to where the screen was opened from.
  void LeaveAfterReply();
  void SetReplyPending(bool pending);

  std::shared_ptr<Models::Message> _currentMessageInView;
  // Read confirmations sent and not answered yet, by message id: a message
  // opened again meanwhile is not confirmed twice.
  std::set<int> _confirming;
  // Counts the set-ups, so that a reply's answer that comes after the screen
  // was opened again does not act on the new incidence.
  int _setups = 0;
};

}  // namespace Velmora
