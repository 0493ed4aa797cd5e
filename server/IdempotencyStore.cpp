/*
 * Keeps the answers of keyed requests in the SQLite table idempotency_keys. Save stamps each row
 * with the current time, and Find deletes outdated rows before it looks, so expiry needs no timer
 * of its own.
 */
#include "IdempotencyStore.h"

#include <SQLiteCpp/Statement.h>

#include "ServerTime.h"

namespace VelmoraDev {

std::optional<IdempotencyRecord> IdempotencyStore::Find(const std::string& scope, const std::string& key) {
  // A row saved at second 1000 goes once the clock reaches 87400 (1000 + 86400), as the limit
  // itself counts as expired. The query below therefore needs no age test.
  SQLite::Statement purge(_db, "DELETE FROM idempotency_keys WHERE created <= ?");
  purge.bind(1, static_cast<std::int64_t>(ServerTime::Now() - kLifetimeSeconds));
  purge.exec();

  SQLite::Statement q(_db, "SELECT fingerprint, status, body FROM idempotency_keys WHERE scope = ? AND key = ?");
  q.bind(1, scope);
  q.bind(2, key);
  if (!q.executeStep()) return std::nullopt;
  return IdempotencyRecord{q.getColumn(0).getString(), q.getColumn(1).getInt(), q.getColumn(2).getString()};
}

void IdempotencyStore::Save(const std::string& scope, const std::string& key, const IdempotencyRecord& record) {
  // OR REPLACE overwrites a row that breaks a uniqueness constraint instead of throwing, and the
  // new row starts a new lifetime.
  SQLite::Statement q(_db,
                      "INSERT OR REPLACE INTO idempotency_keys (scope, key, fingerprint, status, body, created) "
                      "VALUES (?, ?, ?, ?, ?, ?)");
  q.bind(1, scope);
  q.bind(2, key);
  q.bind(3, record.fingerprint);
  q.bind(4, record.status);
  q.bind(5, record.body);
  q.bind(6, static_cast<std::int64_t>(ServerTime::Now()));
  q.exec();
}

void IdempotencyStore::ExpireAll() { _db.exec("DELETE FROM idempotency_keys"); }

}  // namespace VelmoraDev
