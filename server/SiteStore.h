/*
 * Declares a depot record with its JSON form and the store that lists and inserts such records
 * through a borrowed database.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <SQLiteCpp/Database.h>

#include "Reply.h"

namespace VelmoraDev {

struct SiteRecord {
  std::int64_t id = 0;
  std::string name, description;
  int main = 0;
  std::string phone, address, postalCode, city, province;

  Json ToJson() const;
};

// The depots.
class SiteStore {
 public:
  explicit SiteStore(SQLite::Database& db) : _db(db) {}

  std::vector<SiteRecord> List();
  std::int64_t Insert(const SiteRecord& site);

 private:
  // Not owned: the database must outlive the store.
  SQLite::Database& _db;
};

}  // namespace VelmoraDev
