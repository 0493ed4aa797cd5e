/*
 * Rebuilds the message list from the client's cached messages whenever the screen is shown, and
 * turns a touch into a jump to the message's incidence. UpdateInfo clears the grid, adds the rows
 * and then decides on the empty notice. A touch goes through the row's callback to MessageClick,
 * which searches the cached activities.
 */
#include "ui/messages/MessagesUI.h"

#include "api/VelmoraApi.h"
#include "platform/Services.h"
#include "ui/messages/MessageItemUI.h"
#include "ui/shell/HeaderUI.h"
#include "ui/shell/Instance.h"
#include "ui/shell/Manager.h"

namespace Velmora {

using Sections = ZidodAzuvuzaAppSections;

MessagesUI::MessagesUI() { BuildLayout(); }

void MessagesUI::Show() {
  Section::Show();
  UpdateInfo();
}

void MessagesUI::UpdateInfo() {
  if (header != nullptr) header->UpdateInfo();
  Clear();
  const auto& messages = Instance::Api(*this).Messages;
  for (const auto& message : messages) {
    if (message) AddMessage(message);
  }
  // Looks at the rows, not the cache, so a cache of null entries also brings up the notice. It has
  // to come after the loop.
  EmptyLabel->SetActive(grid->ActiveRows().empty());
  ResetScroll();
}

void MessagesUI::Clear() { grid->Clear(); }

void MessagesUI::AddMessage(const std::shared_ptr<Models::Message>& m) {
  if (auto* row = grid->AddRowAs<MessageItemUI>()) {
    row->Config(m, [this](const std::shared_ptr<Models::Message>& message) { MessageClick(message); });
  }
}

void MessagesUI::MessageClick(const std::shared_ptr<Models::Message>& message) {
  if (!message) return;
  // Only an incidence opens a thread: every other kind of activity carries
  // incidence 0, which a message must not match.
  for (const auto& activity : Instance::Api(*this).Activities) {
    if (activity && activity->operation == static_cast<int>(Operations::INCIDENCE) &&
        activity->incidence == message->incident) {
      // The first match wins. Returning at once keeps the loop off Activities after the screen
      // change and skips the log line below.
      Instance::Controller(*this).EditActivity(*activity, Sections::Messages);
      return;
    }
  }
  Instance::Services(*this).log.Info("Message " + std::to_string(message->id) + ": incidence " +
                                     std::to_string(message->incident) + " is not among the cached activities");
}

void MessagesUI::ResetScroll() { MessagesSR->ScrollToTop(); }

void MessagesUI::BackBtnClick() { Instance::Controller(*this).ChangeSection(Sections::Dashboard, Sections::None); }

}  // namespace Velmora
