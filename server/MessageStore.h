#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <SQLiteCpp/Database.h>

#include "Reply.h"

namespace VelmoraDev {

struct MessageRecord {
  std::int64_t id = 0;
  std::string createdAt;
  std::int64_t createdBy = 0;
  std::int64_t recipient = 0;
  std::int64_t incident = 0;
  std::string message;
  std::string readAt;  // empty: unread
  std::int64_t activity = 0;
  std::string createdByName, recipientName;  // read through the users

  Json ToJson() const;
};

// Messages of the incidence threads.
class MessageStore {
 public:
  explicit MessageStore(SQLite::Database& db) : _db(db) {}

  std::optional<MessageRecord> Find(std::int64_t id);
  // What `user` wrote or received, and every message of the threads in
  // `incidents`; newest first.
  std::vector<MessageRecord> ListFor(std::int64_t user, const std::vector<std::int64_t>& incidents);
  std::int64_t Insert(const MessageRecord& message);
  void MarkRead(std::int64_t id, const std::string& when);
  void DeleteThread(std::int64_t incident);

 private:
  SQLite::Database& _db;
};

}  // namespace VelmoraDev
