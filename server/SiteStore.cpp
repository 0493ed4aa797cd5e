/*
 * Reads and writes the rows of the sites table and turns them into JSON for replies. List fills
 * one SiteRecord per row, ToJson gives its fields their member names, and Insert adds a row and
 * hands back the new id.
 */
#include "SiteStore.h"

#include <SQLiteCpp/Statement.h>

namespace VelmoraDev {

Json SiteRecord::ToJson() const {
  Json j = Json::object();
  j["id"] = id;
  j["name"] = name;
  j["description"] = description;
  j["main"] = main;
  j["phone"] = phone;
  j["address"] = address;
  j["postalCode"] = postalCode;
  j["city"] = city;
  j["province"] = province;
  return j;
}

std::vector<SiteRecord> SiteStore::List() {
  // The column order here fixes the getColumn indices 0 to 8 below; a column added in the middle
  // shifts the later ones.
  SQLite::Statement q(_db,
                      "SELECT id, name, description, main, phone, address, postalCode, city, province FROM sites "
                      "ORDER BY id");
  std::vector<SiteRecord> out;
  while (q.executeStep()) {
    SiteRecord s;
    s.id = q.getColumn(0).getInt64();
    s.name = q.getColumn(1).getString();
    s.description = q.getColumn(2).getString();
    s.main = q.getColumn(3).getInt();
    s.phone = q.getColumn(4).getString();
    s.address = q.getColumn(5).getString();
    s.postalCode = q.getColumn(6).getString();
    s.city = q.getColumn(7).getString();
    s.province = q.getColumn(8).getString();
    out.push_back(std::move(s));
  }
  return out;
}

// The id in s is ignored: the database picks it and getLastInsertRowid reads it back, so no other
// insert on this connection may come between.
std::int64_t SiteStore::Insert(const SiteRecord& s) {
  SQLite::Statement q(_db,
                      "INSERT INTO sites (name, description, main, phone, address, postalCode, city, province) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
  q.bind(1, s.name);
  q.bind(2, s.description);
  q.bind(3, s.main);
  q.bind(4, s.phone);
  q.bind(5, s.address);
  q.bind(6, s.postalCode);
  q.bind(7, s.city);
  q.bind(8, s.province);
  q.exec();
  return _db.getLastInsertRowid();
}

}  // namespace VelmoraDev
