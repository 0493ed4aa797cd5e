/*
 * Reads and writes the rows of the sessions table through a borrowed SQLite connection, which must
 * outlive the store. Both lookups share FindWhere, which turns a row into a SessionRecord. Expired
 * sessions are returned like others; judging the expiry times is left to the caller.
 */
#include "SessionStore.h"

#include <SQLiteCpp/Statement.h>

namespace VelmoraDev {

// `condition` becomes part of the SQL text, so it must be a fixed string with one placeholder;
// outside data belongs in `value`, which is bound. Returns the first matching row, or nothing.
template <class T>
std::optional<SessionRecord> SessionStore::FindWhere(const char* condition, const T& value) {
  SQLite::Statement q(_db, std::string("SELECT id, user_id, access_hash, access_expires, refresh_hash, "
                                       "refresh_expires FROM sessions WHERE ") +
                               condition);
  q.bind(1, value);
  if (!q.executeStep()) return std::nullopt;
  SessionRecord s;
  // Column numbers start at 0 and follow the SELECT list, whereas bind positions start at 1.
  // Change the list and these lines together.
  s.id = q.getColumn(0).getInt64();
  s.userId = q.getColumn(1).getInt64();
  s.accessHash = q.getColumn(2).getString();
  s.accessExpires = q.getColumn(3).getInt64();
  s.refreshHash = q.getColumn(4).getString();
  s.refreshExpires = q.getColumn(5).getInt64();
  return s;
}

std::optional<SessionRecord> SessionStore::Find(std::int64_t id) {
  return FindWhere("id = ?", static_cast<std::int64_t>(id));
}

std::optional<SessionRecord> SessionStore::FindByAccessHash(const std::string& hash) {
  return FindWhere("access_hash = ?", hash);
}

// Ignores `s.id`; SQLite assigns the id.
std::int64_t SessionStore::Insert(const SessionRecord& s) {
  SQLite::Statement q(_db,
                      "INSERT INTO sessions (user_id, access_hash, access_expires, refresh_hash, refresh_expires) "
                      "VALUES (?, ?, ?, ?, ?)");
  q.bind(1, static_cast<std::int64_t>(s.userId));
  q.bind(2, s.accessHash);
  q.bind(3, static_cast<std::int64_t>(s.accessExpires));
  q.bind(4, s.refreshHash);
  q.bind(5, static_cast<std::int64_t>(s.refreshExpires));
  q.exec();
  // This value belongs to the connection, so no other insert may run on it in between.
  return _db.getLastInsertRowid();
}

// Leaves user_id alone, and changes nothing when the id has no row.
void SessionStore::UpdateTokens(const SessionRecord& s) {
  SQLite::Statement q(_db,
                      "UPDATE sessions SET access_hash = ?, access_expires = ?, refresh_hash = ?, "
                      "refresh_expires = ? WHERE id = ?");
  q.bind(1, s.accessHash);
  q.bind(2, static_cast<std::int64_t>(s.accessExpires));
  q.bind(3, s.refreshHash);
  q.bind(4, static_cast<std::int64_t>(s.refreshExpires));
  q.bind(5, static_cast<std::int64_t>(s.id));
  q.exec();
}

bool SessionStore::Delete(std::int64_t id) {
  SQLite::Statement q(_db, "DELETE FROM sessions WHERE id = ?");
  q.bind(1, static_cast<std::int64_t>(id));
  // False when there was no such session.
  return q.exec() > 0;
}

// MIN lowers later expiries and keeps earlier ones: with now = 1000, 4600 becomes 1000 and 900
// stays. The numbered ?1 lets one bind serve both columns.
void SessionStore::ExpireAll(std::int64_t now, bool refreshToo) {
  SQLite::Statement q(_db, refreshToo ? "UPDATE sessions SET access_expires = MIN(access_expires, ?1), "
                                        "refresh_expires = MIN(refresh_expires, ?1)"
                                      : "UPDATE sessions SET access_expires = MIN(access_expires, ?1)");
  q.bind(1, static_cast<std::int64_t>(now));
  q.exec();
}

}  // namespace VelmoraDev
