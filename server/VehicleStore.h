#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <SQLiteCpp/Database.h>

#include "Reply.h"
#include "StockCounters.h"

namespace VelmoraDev {

struct VehicleRecord {
  std::int64_t id = 0;
  std::string name, description, company, plate, policy;
  int capacity = 0;
  std::int64_t site = 0;
  std::string siteName;  // read through the depot
  std::int64_t driver = 0;  // 0: free
  std::string driverName;   // read through the driver
  StockCounters stock;

  Json ToJson() const;
};

// The vehicles, their drivers and their stored counters.
class VehicleStore {
 public:
  explicit VehicleStore(SQLite::Database& db) : _db(db) {}

  std::vector<VehicleRecord> List();
  std::optional<VehicleRecord> Find(std::int64_t id);
  // The vehicle a driver is on, if any.
  std::optional<VehicleRecord> FindByDriver(std::int64_t driver);
  // Frees every vehicle of `driver`, then gives it `vehicle`.
  void Assign(std::int64_t vehicle, std::int64_t driver);
  void SaveStock(std::int64_t vehicle, const StockCounters& stock);
  std::int64_t Insert(const VehicleRecord& vehicle);

 private:
  std::vector<VehicleRecord> Select(const std::string& where, std::int64_t value);

  SQLite::Database& _db;
};

}  // namespace VelmoraDev
