/*
 * Reads and writes the messages table with bound values. Find and ListFor extend the same kSelect
 * and turn rows into records through Read, so the column order of those two has to change
 * together. The two names come from the joined users and are not written by Insert. An empty
 * `readAt` is the unread mark that MarkRead looks for.
 */
#include "MessageStore.h"

#include <SQLiteCpp/Statement.h>

namespace VelmoraDev {

namespace {

// LEFT JOIN keeps messages whose user row is gone. A NULL on either side of || makes the whole
// name NULL, which COALESCE turns into ''; TRIM drops the spare space when one part is empty. The
// space at the end lets callers append WHERE directly.
constexpr const char* kSelect =
    "SELECT m.id, m.createdAt, m.createdBy, m.recipient, m.incident, m.message, m.readAt, m.activity, "
    "COALESCE(TRIM(a.name || ' ' || a.surname), ''), COALESCE(TRIM(r.name || ' ' || r.surname), '') "
    "FROM messages m LEFT JOIN users a ON a.id = m.createdBy LEFT JOIN users r ON r.id = m.recipient ";

// Needs a statement whose executeStep has just returned true. The indexes start at 0 and follow
// the order of kSelect.
MessageRecord Read(SQLite::Statement& q) {
  MessageRecord m;
  m.id = q.getColumn(0).getInt64();
  m.createdAt = q.getColumn(1).getString();
  m.createdBy = q.getColumn(2).getInt64();
  m.recipient = q.getColumn(3).getInt64();
  m.incident = q.getColumn(4).getInt64();
  m.message = q.getColumn(5).getString();
  m.readAt = q.getColumn(6).getString();
  m.activity = q.getColumn(7).getInt64();
  m.createdByName = q.getColumn(8).getString();
  m.recipientName = q.getColumn(9).getString();
  return m;
}

}  // namespace

// Json is an ordered type, so the members appear in the reply in the order they are set here.
Json MessageRecord::ToJson() const {
  Json j = Json::object();
  j["id"] = id;
  j["createdAt"] = createdAt;
  j["createdBy"] = createdBy;
  j["recipient"] = recipient;
  j["incident"] = incident;
  j["message"] = message;
  j["readAt"] = readAt;
  j["activity"] = activity;
  j["createdByName"] = createdByName;
  j["recipientName"] = recipientName;
  return j;
}

std::optional<MessageRecord> MessageStore::Find(std::int64_t id) {
  SQLite::Statement q(_db, std::string(kSelect) + "WHERE m.id = ?");
  q.bind(1, static_cast<std::int64_t>(id));
  if (!q.executeStep()) return std::nullopt;
  return Read(q);
}

std::vector<MessageRecord> MessageStore::ListFor(std::int64_t user, const std::vector<std::int64_t>& incidents) {
  std::string in;
  // Builds one placeholder for each incident, "?, ?, ?" for three, so the ids are bound and not
  // written into the SQL.
  for (std::size_t i = 0; i < incidents.size(); ++i) in += i ? ", ?" : "?";
  // ?1 appears twice but is bound once. SQLite numbers each later plain ? one above the highest so
  // far, so the incidents start at 2.
  std::string sql = std::string(kSelect) + "WHERE m.createdBy = ?1 OR m.recipient = ?1";
  // Left out for a user without incidents, who then gets just the messages written or received.
  if (!incidents.empty()) sql += " OR m.incident IN (" + in + ")";
  // The id settles the order of messages with the same `createdAt`.
  sql += " ORDER BY m.createdAt DESC, m.id DESC";
  SQLite::Statement q(_db, sql);
  q.bind(1, static_cast<std::int64_t>(user));
  for (std::size_t i = 0; i < incidents.size(); ++i) {
    // incidents[0] goes to parameter 2, incidents[1] to 3.
    q.bind(static_cast<int>(i + 2), static_cast<std::int64_t>(incidents[i]));
  }
  std::vector<MessageRecord> out;
  while (q.executeStep()) out.push_back(Read(q));
  return out;
}

std::int64_t MessageStore::Insert(const MessageRecord& m) {
  SQLite::Statement q(_db,
                      "INSERT INTO messages (createdAt, createdBy, recipient, incident, message, readAt, activity) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?)");
  q.bind(1, m.createdAt);
  q.bind(2, static_cast<std::int64_t>(m.createdBy));
  q.bind(3, static_cast<std::int64_t>(m.recipient));
  q.bind(4, static_cast<std::int64_t>(m.incident));
  q.bind(5, m.message);
  q.bind(6, m.readAt);
  q.bind(7, static_cast<std::int64_t>(m.activity));
  q.exec();
  // This is the last insert on the shared connection, so it has to be read before another insert
  // runs there.
  return _db.getLastInsertRowid();
}

void MessageStore::MarkRead(std::int64_t id, const std::string& when) {
  // The readAt = '' condition keeps the first read time. An unknown id or a message already read
  // changes no row and raises no error.
  SQLite::Statement q(_db, "UPDATE messages SET readAt = ? WHERE id = ? AND readAt = ''");
  q.bind(1, when);
  q.bind(2, static_cast<std::int64_t>(id));
  q.exec();
}

void MessageStore::DeleteThread(std::int64_t incident) {
  SQLite::Statement q(_db, "DELETE FROM messages WHERE incident = ?");
  q.bind(1, static_cast<std::int64_t>(incident));
  q.exec();
}

}  // namespace VelmoraDev
