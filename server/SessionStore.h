#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <SQLiteCpp/Database.h>

namespace VelmoraDev {

// A login session. Tokens are kept only as SHA-256 hashes.
struct SessionRecord {
  std::int64_t id = 0;
  std::int64_t userId = 0;
  std::string accessHash;
  std::int64_t accessExpires = 0;  // seconds since the epoch
  std::string refreshHash;
  std::int64_t refreshExpires = 0;
};

class SessionStore {
 public:
  explicit SessionStore(SQLite::Database& db) : _db(db) {}

  std::optional<SessionRecord> Find(std::int64_t id);
  std::optional<SessionRecord> FindByAccessHash(const std::string& hash);
  std::int64_t Insert(const SessionRecord& session);
  void UpdateTokens(const SessionRecord& session);
  bool Delete(std::int64_t id);
  // Moves every access expiry (and the refresh ones too) to `now`.
  void ExpireAll(std::int64_t now, bool refreshToo);

 private:
  template <class T>
  std::optional<SessionRecord> FindWhere(const char* condition, const T& value);

  SQLite::Database& _db;
};

}  // namespace VelmoraDev
