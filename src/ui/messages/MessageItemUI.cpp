/*
 * Fills a message row and passes its message to the list's callback on a touch. The unread look is
 * settled in Config, so a message read later needs another Config to change its row.
 */
#include "ui/messages/MessageItemUI.h"

#include "api/VelmoraApi.h"
#include "ui/shell/Instance.h"

namespace Velmora {

MessageItemUI::MessageItemUI() {
  BuildLayout();
  onClick.AddListener([this] { MessageClick(); });
}

void MessageItemUI::Config(const std::shared_ptr<Models::Message>& message, Callback cb) {
  // A null message is accepted: the labels go blank, the row counts as read, and a touch passes
  // the null on.
  currentMessage = message;
  Message->SetText(message ? message->message : "");
  Date->SetText(message ? message->createdAt : "");
  Sender->SetText(message ? message->createdByName : "");
  _unread = message && Instance::Api(*this).UnreadForDriver(*message);
  Date->SetColor(_unread ? UnreadMessageColor : ReadMessageColor);
  Date->SetBold(_unread);
  Message->SetBold(_unread);
  _unreadMark->SetColor(UnreadMessageColor);
  _unreadMark->SetActive(_unread);
  // Must follow the setting of the text, from which the height is measured.
  FitHeight();
  _callback = std::move(cb);
  SetActive(true);
}

void MessageItemUI::MessageClick() {
  if (_callback) _callback(currentMessage);
}

}  // namespace Velmora
