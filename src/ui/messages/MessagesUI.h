#pragma once

#include <memory>

#include "model/Message.h"
#include "scene/Button.h"
#include "scene/Label.h"
#include "scene/ScrollList.h"
#include "scene/VerticalList.h"
#include "ui/shell/Section.h"

namespace Velmora {

class HeaderUI;

// The message list: the messages of the driver's incidence threads as the
// last refresh fetched them, in the client's order, one pooled row each
// (MessageItem0, ...). A touch opens the incidence the message belongs to;
// nothing is asked of the server here.
class MessagesUI : public Section {
 public:
  MessagesUI();

  using Section::Show;
  // The screen's show, then UpdateInfo.
  void Show() override;
  void UpdateInfo();
  // Hides every row.
  void Clear();
  void AddMessage(const std::shared_ptr<Models::Message>& m);
  // A row's touch: opens the incidence activity of the message, with this
  // list to come back to; nothing when that incidence is not cached.
  void MessageClick(const std::shared_ptr<Models::Message>& message);
  void ResetScroll();
  void BackBtnClick();

  HeaderUI* header = nullptr;
  Scene::Label* TitleLabel = nullptr;
  Scene::VerticalList* grid = nullptr;
  Scene::ScrollList* MessagesSR = nullptr;
  Scene::Label* EmptyLabel = nullptr;
  Scene::Button* BackBtn = nullptr;

 private:
  void BuildLayout();
};

}  // namespace Velmora
