#pragma once

#include <functional>
#include <memory>

#include "model/Message.h"
#include "scene/Button.h"
#include "scene/Color.h"
#include "scene/Image.h"
#include "scene/Label.h"

namespace Velmora {

// A row of a message list (the message list and an incidence's thread): the
// message's date, its sender and its text. A touch calls the list's callback
// with the message. The date of an unread message addressed to the driver
// stands out in UnreadMessageColor (and in bold, with a mark at the row's
// edge); every other date, the driver's own messages included, is drawn in
// ReadMessageColor.
class MessageItemUI : public Scene::Button {
 public:
  using Callback = std::function<void(const std::shared_ptr<Models::Message>&)>;

  MessageItemUI();

  // Fills the row with the message, keeps the callback and shows the row.
  void Config(const std::shared_ptr<Models::Message>& message, Callback cb);
  // The row's touch.
  void MessageClick();

  // Unread and addressed to the connected driver.
  bool ShowsUnread() const { return _unread; }

  Scene::Label* Date = nullptr;
  Scene::Label* Message = nullptr;
  Scene::Label* Sender = nullptr;
  Scene::Color UnreadMessageColor{1, 0, 0, 1};
  Scene::Color ReadMessageColor{0, 0, 1, 1};
  std::shared_ptr<Models::Message> currentMessage;

 private:
  void BuildLayout();
  // Tall enough to show the whole text.
  void FitHeight();

  Scene::Image* _unreadMark = nullptr;
  Callback _callback;
  bool _unread = false;
};

}  // namespace Velmora
