/*
 * Keeps vehicles in the database together with their driver and stock counters. List, Find and
 * FindByDriver all run through Select, which builds the query and fills the records. The counter
 * columns are generated from StockCounters::Names() for reading and writing alike, so the order
 * there ties SQL, record and JSON together.
 */
#include "VehicleStore.h"

#include <SQLiteCpp/Statement.h>

namespace VelmoraDev {

Json VehicleRecord::ToJson() const {
  Json j = Json::object();
  j["id"] = id;
  j["name"] = name;
  j["description"] = description;
  j["company"] = company;
  j["plate"] = plate;
  j["policy"] = policy;
  j["capacity"] = capacity;
  j["site"] = site;
  j["siteName"] = siteName;
  j["driver"] = driver;
  j["driverName"] = driverName;
  stock.AppendTo(j);
  return j;
}

// where is pasted into the SQL, so it must be empty or a fixed clause with exactly one placeholder
// for value. With an empty where, value is ignored.
std::vector<VehicleRecord> VehicleStore::Select(const std::string& where, std::int64_t value) {
  std::string columns =
      "SELECT v.id, v.name, v.description, v.company, v.plate, v.policy, v.capacity, v.site, "
      "COALESCE(s.name, ''), v.driver, COALESCE(TRIM(u.name || ' ' || u.surname), '')";
  // The counters follow eleven fixed columns, so counter i is read from column 11 + i: c901Empty,
  // index 8, comes from column 19.
  for (const auto& name : StockCounters::Names()) columns += ", v." + name;
  SQLite::Statement q(_db, columns +
                               " FROM vehicles v LEFT JOIN sites s ON s.id = v.site LEFT JOIN users u ON u.id = "
                               "v.driver " +
                               where + " ORDER BY v.id");
  if (!where.empty()) q.bind(1, value);
  std::vector<VehicleRecord> out;
  while (q.executeStep()) {
    VehicleRecord v;
    v.id = q.getColumn(0).getInt64();
    v.name = q.getColumn(1).getString();
    v.description = q.getColumn(2).getString();
    v.company = q.getColumn(3).getString();
    v.plate = q.getColumn(4).getString();
    v.policy = q.getColumn(5).getString();
    v.capacity = q.getColumn(6).getInt();
    v.site = q.getColumn(7).getInt64();
    v.siteName = q.getColumn(8).getString();
    v.driver = q.getColumn(9).getInt64();
    v.driverName = v.driver > 0 ? q.getColumn(10).getString() : std::string();
    for (int i = 0; i < StockCounters::kGroups * StockCounters::kStems; ++i) {
      v.stock.Set(i, q.getColumn(11 + i).getInt64());
    }
    out.push_back(std::move(v));
  }
  return out;
}

std::vector<VehicleRecord> VehicleStore::List() { return Select("", 0); }

std::optional<VehicleRecord> VehicleStore::Find(std::int64_t id) {
  auto rows = Select("WHERE v.id = ?", id);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

std::optional<VehicleRecord> VehicleStore::FindByDriver(std::int64_t driver) {
  // Free vehicles store driver 0, so without this check a lookup for 0 could return a free vehicle
  // as if someone were on it.
  if (driver <= 0) return std::nullopt;
  auto rows = Select("WHERE v.driver = ?", driver);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

void VehicleStore::Assign(std::int64_t vehicle, std::int64_t driver) {
  // Frees the driver's other vehicles first, so that FindByDriver has only one to find; the id
  // test leaves the target alone.
  SQLite::Statement release(_db, "UPDATE vehicles SET driver = 0 WHERE driver = ? AND id <> ?");
  release.bind(1, static_cast<std::int64_t>(driver));
  release.bind(2, static_cast<std::int64_t>(vehicle));
  release.exec();
  SQLite::Statement take(_db, "UPDATE vehicles SET driver = ? WHERE id = ?");
  take.bind(1, static_cast<std::int64_t>(driver));
  take.bind(2, static_cast<std::int64_t>(vehicle));
  take.exec();
}

void VehicleStore::SaveStock(std::int64_t vehicle, const StockCounters& stock) {
  std::string sql = "UPDATE vehicles SET ";
  const auto& names = StockCounters::Names();
  // Column names cannot be bound as parameters, so they are joined into the text: "buta = ?, c901
  // = ?" and so on. That takes parameters 1 to 35 and leaves 36 for the id.
  for (std::size_t i = 0; i < names.size(); ++i) sql += (i ? ", " : "") + names[i] + " = ?";
  sql += " WHERE id = ?";
  SQLite::Statement q(_db, sql);
  // Value clamps to 32 bits, so a larger total is stored as the limit.
  for (std::size_t i = 0; i < names.size(); ++i) q.bind(static_cast<int>(i + 1), stock.Value(static_cast<int>(i)));
  q.bind(static_cast<int>(names.size() + 1), static_cast<std::int64_t>(vehicle));
  q.exec();
}

// The counters in v.stock are not written; their columns get the table's defaults until SaveStock
// runs.
std::int64_t VehicleStore::Insert(const VehicleRecord& v) {
  SQLite::Statement q(_db,
                      "INSERT INTO vehicles (name, description, company, plate, policy, capacity, site, driver) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
  q.bind(1, v.name);
  q.bind(2, v.description);
  q.bind(3, v.company);
  q.bind(4, v.plate);
  q.bind(5, v.policy);
  q.bind(6, v.capacity);
  q.bind(7, static_cast<std::int64_t>(v.site));
  q.bind(8, static_cast<std::int64_t>(v.driver));
  q.exec();
  return _db.getLastInsertRowid();
}

}  // namespace VelmoraDev
