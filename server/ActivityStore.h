#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <SQLiteCpp/Database.h>

#include "ActivityRecord.h"

namespace VelmoraDev {

// The activities. Order is (activityDate, id): the date form sorts as text.
class ActivityStore {
 public:
  explicit ActivityStore(SQLite::Database& db) : _db(db) {}

  std::optional<ActivityRecord> Find(std::int64_t id);
  // A driver's activities, newest first.
  std::vector<ActivityRecord> ListByDriver(std::int64_t driver);
  // A vehicle's activities, oldest first.
  std::vector<ActivityRecord> ListByVehicle(std::int64_t vehicle);
  // Ids of the incidence threads a driver opened.
  std::vector<std::int64_t> IncidencesOf(std::int64_t driver);

  // Stores every member but the id; answers the new id.
  std::int64_t Insert(const ActivityRecord& activity);
  // Rewrites every member of the activity with that id.
  void Update(const ActivityRecord& activity);
  void Delete(std::int64_t id);

 private:
  std::vector<ActivityRecord> Select(const char* whereAndOrder, std::int64_t value);

  SQLite::Database& _db;
};

}  // namespace VelmoraDev
