/*
 * Reads and writes activity rows in SQLite, one prepared statement per call. Reads of whole
 * records go through Select and writes of whole records through BindMembers, so the column list,
 * the read indexes, the bind numbers and both SQL texts must agree on one order. Nothing here
 * opens a transaction or derives a value; callers that change several rows together have to wrap
 * the calls themselves.
 */
#include "ActivityStore.h"

#include <SQLiteCpp/Statement.h>

namespace VelmoraDev {

namespace {

// The position in this list is the index Select reads from, starting at 0 for id. A new column in
// the middle shifts every later index.
constexpr const char* kColumns =
    "id, activityDate, operation, driver, vehicle, site, product, units, price, total, saleWOPickup, "
    "closeDayCash, closeDayBank, payload, incidence, incidenceState, incidenceClosedAt, attachments";

// Binds every member but the id to parameters 1 to 17.
void BindMembers(SQLite::Statement& q, const ActivityRecord& a) {
  // Insert and Update both name their columns in this order. Bind numbers start at 1 and the id is
  // left out, so here each number equals the column's index in kColumns.
  q.bind(1, a.activityDate);
  q.bind(2, a.operation);
  q.bind(3, static_cast<std::int64_t>(a.driver));
  q.bind(4, static_cast<std::int64_t>(a.vehicle));
  q.bind(5, static_cast<std::int64_t>(a.site));
  q.bind(6, a.product);
  q.bind(7, a.units);
  q.bind(8, a.price);
  q.bind(9, a.total);
  q.bind(10, a.saleWOPickup);
  q.bind(11, a.closeDayCash);
  q.bind(12, a.closeDayBank);
  q.bind(13, a.payload);
  q.bind(14, static_cast<std::int64_t>(a.incidence));
  q.bind(15, a.incidenceState);
  q.bind(16, a.incidenceClosedAt);
  q.bind(17, a.attachments);
}

}  // namespace

// The clause is joined into the SQL as it stands, so it must be fixed text with one '?' for value;
// the callers pass literals.
std::vector<ActivityRecord> ActivityStore::Select(const char* whereAndOrder, std::int64_t value) {
  SQLite::Statement q(_db, std::string("SELECT ") + kColumns + " FROM activities " + whereAndOrder);
  q.bind(1, value);
  std::vector<ActivityRecord> out;
  while (q.executeStep()) {
    ActivityRecord a;
    a.id = q.getColumn(0).getInt64();
    a.activityDate = q.getColumn(1).getString();
    a.operation = q.getColumn(2).getInt();
    a.driver = q.getColumn(3).getInt64();
    a.vehicle = q.getColumn(4).getInt64();
    a.site = q.getColumn(5).getInt64();
    a.product = q.getColumn(6).getInt();
    a.units = q.getColumn(7).getInt();
    a.price = q.getColumn(8).getDouble();
    a.total = q.getColumn(9).getDouble();
    a.saleWOPickup = q.getColumn(10).getInt();
    a.closeDayCash = q.getColumn(11).getDouble();
    a.closeDayBank = q.getColumn(12).getDouble();
    a.payload = q.getColumn(13).getString();
    a.incidence = q.getColumn(14).getInt64();
    a.incidenceState = q.getColumn(15).getInt();
    a.incidenceClosedAt = q.getColumn(16).getString();
    a.attachments = q.getColumn(17).getString();
    out.push_back(std::move(a));
  }
  return out;
}

std::optional<ActivityRecord> ActivityStore::Find(std::int64_t id) {
  auto rows = Select("WHERE id = ?", id);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

std::vector<ActivityRecord> ActivityStore::ListByDriver(std::int64_t driver) {
  // Newest first. Dates written as yyyy-MM-dd HH:mm:ss sort correctly as text, and the id settles
  // activities of the same second.
  return Select("WHERE driver = ? ORDER BY activityDate DESC, id DESC", driver);
}

std::vector<ActivityRecord> ActivityStore::ListByVehicle(std::int64_t vehicle) {
  // Oldest first, the order in which RecomputeStock hands the day's activities to the calculator.
  return Select("WHERE vehicle = ? ORDER BY activityDate ASC, id ASC", vehicle);
}

std::vector<std::int64_t> ActivityStore::IncidencesOf(std::int64_t driver) {
  // The last condition leaves out incidences that have not been given their number yet, which
  // Record sets just after the insert.
  SQLite::Statement q(_db, "SELECT incidence FROM activities WHERE driver = ? AND operation = ? AND incidence > 0");
  q.bind(1, static_cast<std::int64_t>(driver));
  q.bind(2, static_cast<int>(kIncidence));
  std::vector<std::int64_t> out;
  while (q.executeStep()) out.push_back(q.getColumn(0).getInt64());
  return out;
}

std::int64_t ActivityStore::Insert(const ActivityRecord& a) {
  SQLite::Statement q(_db,
                      "INSERT INTO activities (activityDate, operation, driver, vehicle, site, product, units, "
                      "price, total, saleWOPickup, closeDayCash, closeDayBank, payload, incidence, "
                      "incidenceState, incidenceClosedAt, attachments) VALUES "
                      "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  BindMembers(q, a);
  q.exec();
  // Any id already in the record is ignored; the caller has to keep the returned one.
  return _db.getLastInsertRowid();
}

// Overwrites every column, so the caller must pass a complete record, such as one from Find with
// some members changed.
void ActivityStore::Update(const ActivityRecord& a) {
  SQLite::Statement q(_db,
                      "UPDATE activities SET activityDate = ?, operation = ?, driver = ?, vehicle = ?, site = ?, "
                      "product = ?, units = ?, price = ?, total = ?, saleWOPickup = ?, closeDayCash = ?, "
                      "closeDayBank = ?, payload = ?, incidence = ?, incidenceState = ?, incidenceClosedAt = ?, "
                      "attachments = ? WHERE id = ?");
  BindMembers(q, a);
  // The id follows the seventeen members, as the WHERE clause comes last.
  q.bind(18, static_cast<std::int64_t>(a.id));
  q.exec();
}

// An unknown id deletes nothing and raises no error. Attachments, messages and stock are left to
// ActivityService::Remove.
void ActivityStore::Delete(std::int64_t id) {
  SQLite::Statement q(_db, "DELETE FROM activities WHERE id = ?");
  q.bind(1, static_cast<std::int64_t>(id));
  q.exec();
}

}  // namespace VelmoraDev
