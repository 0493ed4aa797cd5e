#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <SQLiteCpp/Database.h>

namespace VelmoraDev {

// What the first run of a keyed request left: the request's fingerprint and
// the answer a repeat gets (for the sessions resource, a reference to the
// session instead: tokens are never kept in the clear).
struct IdempotencyRecord {
  std::string fingerprint;
  int status = 0;
  std::string body;
};

// The Idempotency-Key records, one per scope (the user) and key, kept for
// seven days: a phone may keep an operation for days before it reaches the
// server again, and its repeat must still find the first answer. Callers
// hold the data lock, so a lookup and the save after the run are one step
// for every other request.
class IdempotencyStore {
 public:
  static constexpr std::int64_t kLifetimeSeconds = 7 * 24 * 3600;

  explicit IdempotencyStore(SQLite::Database& db) : _db(db) {}

  // The live record, if any; records past their lifetime are dropped first.
  std::optional<IdempotencyRecord> Find(const std::string& scope, const std::string& key);
  void Save(const std::string& scope, const std::string& key, const IdempotencyRecord& record);
  // Every record ends now (the fault endpoint's expire-keys).
  void ExpireAll();

 private:
  SQLite::Database& _db;
};

}  // namespace VelmoraDev
