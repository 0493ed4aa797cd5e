#include "ui/messages/RegisterIncidenceUI.h"

#include "api/VelmoraApi.h"
#include "core/Text.h"
#include "model/Payload.h"
#include "platform/Services.h"
#include "ui/forms/PhotoAttachment.h"
#include "ui/messages/MessageItemUI.h"
#include "ui/shell/DialogText.h"
#include "ui/shell/DialogUI.h"
#include "ui/shell/Instance.h"
#include "ui/shell/Manager.h"

namespace Velmora {
namespace {

constexpr const char* kEmptyMessage = "Revisa el mensaje, no puede estar vacío";
constexpr const char* kReplyFailed = "Ha ocurrido un error al enviar la respuesta";
constexpr const char* kReplySentNotRefreshed =
    "La respuesta se ha enviado, pero no se han podido actualizar los datos.";
constexpr const char* kRefreshHint = "Pulse Actualizar para ver los datos al día.";
// Dates are shown to the minute.
constexpr std::size_t kShownDate = 16;

FormRules IncidenceRules() {
  FormRules rules;
  rules.sectionTitle = "REGISTRAR INCIDENCIA";
  rules.hasViewMode = false;
  rules.saveEdit = FooterButton::Never;
  rules.deleteButton = FooterButton::Never;
  rules.back = BackRule::ReturnSection;
  return rules;
}

}  // namespace

RegisterIncidenceUI::RegisterIncidenceUI() : OperationForm(IncidenceRules()) { BuildLayout(); }

// ---- Set-up and refresh -------------------------------------------------------

void RegisterIncidenceUI::FillForm() {
  ++_setups;
  _confirming.clear();
  _currentMessageInView.reset();
  ShowMessagePanel->SetActive(false);
  SetReplyPending(false);
  if (_currentActivity) {
    SetTitle("INCIDENCIA " + Text::Left(_currentActivity->activityDate, 10));
    MessageEd->SetText(_currentActivity->payload);
    MessageEd->SetReadOnly(true);
  } else {
    MessageEd->SetText("");
    MessageEd->SetReadOnly(false);
  }
  ReplyBtn->SetActive(_editMode);
  ThreadPanel->SetActive(_editMode);
  Clear();
  ResetScroll();
}

void RegisterIncidenceUI::UpdateInfo() {
  OperationForm::UpdateInfo();
  if (_editMode) {
    // No photo can be saved on an existing incidence: only its own can be seen.
    Photo()->AddPhotoBtn->SetActive(false);
    Photo()->DeletePhotoBtn->SetActive(false);
  }
  LayOutBody();
  Clear();
  if (_currentActivity) {
    for (const auto& message : Api().Messages) {
      if (message && message->incident == _currentActivity->incidence) AddMessage(message);
    }
  }
  ThreadEmptyLabel->SetActive(grid->ActiveRows().empty());
  ResetScroll();
}

void RegisterIncidenceUI::Clear() { grid->Clear(); }

void RegisterIncidenceUI::AddMessage(const std::shared_ptr<Models::Message>& message) {
  if (auto* row = grid->AddRowAs<MessageItemUI>()) {
    row->Config(message, [this](const std::shared_ptr<Models::Message>& m) { ShowMessageClick(m); });
  }
}

void RegisterIncidenceUI::UpdateMessage(const Models::Message& message) {
  // The cached record, which the confirmation marked; the row may still hold
  // one that a refresh replaced.
  std::shared_ptr<Models::Message> cached;
  for (const auto& m : Api().Messages) {
    if (m && m->id == message.id) {
      cached = m;
      break;
    }
  }
  for (MessageItemUI* row : grid->ActiveRowsAs<MessageItemUI>()) {
    if (row->currentMessage && row->currentMessage->id == message.id) {
      row->Config(cached ? cached : row->currentMessage,
                  [this](const std::shared_ptr<Models::Message>& m) { ShowMessageClick(m); });
    }
  }
}

void RegisterIncidenceUI::ResetScroll() { ThreadSR->ScrollToTop(); }

// ---- Saving a new incidence ------------------------------------------------------

void RegisterIncidenceUI::SaveBtnClick() {
  if (_alreadyOnOperation) return;
  const std::string message = Payload::NoteText(MessageEd->Text());
  if (Text::IsBlank(message)) {
    ShowMessage(kEmptyMessage);
    return;
  }
  // Until the controller ends the save: a second tap meanwhile would send it
  // twice. A save that failed leaves the form to be saved again under the
  // same key.
  _alreadyOnOperation = true;
  const std::string payload = Photo()->FormPayload(message);
  if (_editMode) {
    Controller().UpdateOperation(*_currentActivity, payload, 0, Decimal(), 1, 0);
  } else {
    Controller().RegisterOperation(Operations::INCIDENCE, payload, 0, Decimal(), 1, 0);
  }
}

// ---- A message of the thread ---------------------------------------------------

void RegisterIncidenceUI::ShowMessageClick(const std::shared_ptr<Models::Message>& message) {
  if (!message) return;
  _currentMessageInView = message;
  FooterPanel->SetActive(false);
  ShowMessagePanel->SetActive(true);
  MessageHeaderPanel->SetActive(true);
  MessageHeaderReplyPanel->SetActive(false);
  MessageTA->SetText(message->message);
  MessageTA->SetReadOnly(true);
  MessageDate->SetText(Text::Left(message->createdAt, kShownDate));
  MessageReadAt->SetText(Text::Left(message->readAt, kShownDate));
  MessageSender->SetText(message->createdByName);
  PlaceMessageText(MessageHeaderPanel->Size().y);
  CloseMessageBtn->SetActive(true);
  SaveReplyBtn->SetActive(false);
  CancelReplyBtn->SetActive(false);

  // Only the recipient confirms: the driver's own reply stays unread until
  // the office reads it. Offline the message stays unread, and is confirmed
  // when it is opened with coverage.
  const int id = message->id;
  if (Api().UnreadForDriver(*message) && !Api().IsOffline() && _confirming.insert(id).second) {
    const int setup = _setups;
    Api().ConfirmReadMessage(id, [this, id, setup](ErrorCodes error, const std::string& errmsg) {
      if (setup == _setups) _confirming.erase(id);
      ConfirmReadMessageResult(id, error, errmsg);
    });
  }
}

void RegisterIncidenceUI::ConfirmReadMessageResult(int messageId, ErrorCodes Error, const std::string& errmsg) {
  if (Error != ErrorCodes::NO_ERROR) {
    Instance::Services(*this).log.Error(std::string(ToString(Error)) + ": " + errmsg);
    return;
  }
  Models::Message confirmed;
  confirmed.id = messageId;
  UpdateMessage(confirmed);
  if (_currentMessageInView && _currentMessageInView->id == messageId && ShowMessagePanel->ActiveSelf()) {
    MessageReadAt->SetText(Text::Left(_currentMessageInView->readAt, kShownDate));
  }
}

// ---- The reply -------------------------------------------------------------------

void RegisterIncidenceUI::ReplyClick() {
  if (!_currentActivity) return;
  _currentMessageInView.reset();
  FooterPanel->SetActive(false);
  ShowMessagePanel->SetActive(true);
  MessageHeaderReplyPanel->SetActive(true);
  MessageHeaderPanel->SetActive(false);
  CloseMessageBtn->SetActive(false);
  SaveReplyBtn->SetActive(true);
  CancelReplyBtn->SetActive(true);
  MessageTA->SetReadOnly(false);
  MessageTA->SetText("");
  PlaceMessageText(MessageHeaderReplyPanel->Size().y);
}

void RegisterIncidenceUI::SaveReplyBtnClick() {
  if (_alreadyOnOperation || !_currentActivity) return;
  const std::string reply = MessageTA->Text();
  if (Text::IsBlank(reply)) {
    ShowMessage(kEmptyMessage);
    return;
  }
  // What was typed stays in the overlay for when coverage returns.
  if (Controller().RefuseOffline(CurrentTitle())) return;
  _alreadyOnOperation = true;
  SetReplyPending(true);
  const int setup = _setups;
  Api().NewMessage(reply, _currentActivity->incidence,
                   [this, setup](ErrorCodes error, const std::string& errmsg, const SubmitOutcome& outcome) {
                     if (setup != _setups) {
                       // The screen was opened again meanwhile: the answer is not its own.
                       if (error != ErrorCodes::NO_ERROR) {
                         Instance::Services(*this).log.Error(std::string(ToString(error)) + ": " + errmsg);
                       }
                       return;
                     }
                     SaveReplyResult(error, errmsg, outcome);
                   });
}

void RegisterIncidenceUI::SaveReplyResult(ErrorCodes Error, const std::string& errmsg,
                                          const SubmitOutcome& outcome) {
  _alreadyOnOperation = false;
  SetReplyPending(false);
  if (Error == ErrorCodes::NO_ERROR) {
    LeaveAfterReply();
    return;
  }
  Instance::Services(*this).log.Error(std::string(ToString(Error)) + ": " + errmsg);
  if (outcome.operationAccepted && Error != ErrorCodes::SESSION_EXPIRED) {
    // The office has the reply: the overlay must not stay open for a second
    // send. The title is read before the screen goes.
    const std::string title = CurrentTitle();
    LeaveAfterReply();
    ShowMessage(DialogText::Paragraphs({kReplySentNotRefreshed, errmsg, kRefreshHint}), title);
    return;
  }
  if (Error == ErrorCodes::SESSION_EXPIRED) {
    // No later try can go through: the session ends as every flow's does.
    CloseMessageClick();
    Controller().EndDeadSession(errmsg, CurrentTitle());
    return;
  }
  ShowMessage(DialogText::Paragraphs({kReplyFailed, errmsg.empty() ? VelmoraApi::GetErrorMessage(Error) : errmsg}));
}

void RegisterIncidenceUI::LeaveAfterReply() {
  CloseMessageClick();
  // Left already (the menu): the driver stays where he went.
  if (IsShown()) BackBtnClick();
}

void RegisterIncidenceUI::SetReplyPending(bool pending) {
  SaveReplyBtn->SetInteractable(!pending);
  CancelReplyBtn->SetInteractable(!pending);
  // The text being sent stays as it is until the answer.
  if (pending || _currentMessageInView == nullptr) MessageTA->SetReadOnly(pending);
}

void RegisterIncidenceUI::CloseMessageClick() {
  ShowMessagePanel->SetActive(false);
  FooterPanel->SetActive(true);
}

}  // namespace Velmora
