#pragma once

#include <cstdint>
#include <string>

#include "ActivityStore.h"
#include "MessageStore.h"
#include "Reply.h"
#include "UserStore.h"

namespace VelmoraDev {

// The incidence threads: listing, read confirmations, the driver's replies
// and the office's acknowledgement of a new incidence.
class MessageService {
 public:
  MessageService(MessageStore& messages, ActivityStore& activities, UserStore& users)
      : _messages(messages), _activities(activities), _users(users) {}

  Reply List(std::int64_t user);
  // A body with an id confirms that message as read; otherwise it is a reply
  // in thread `incident`, addressed to the office.
  Reply Post(std::int64_t user, const std::string& body);
  // The office's first, unread message in the thread of a new incidence.
  void Acknowledge(const ActivityRecord& incidence);
  // Removes the messages of a deleted incidence.
  void DeleteThread(std::int64_t incident) { _messages.DeleteThread(incident); }

 private:
  Reply MarkRead(std::int64_t user, std::int64_t id);
  Reply Answer(std::int64_t user, std::int64_t incident, const std::string& text);

  MessageStore& _messages;
  ActivityStore& _activities;
  UserStore& _users;
};

}  // namespace VelmoraDev
