/*
 * Registers, changes, lists and deletes a driver's activities and keeps what hangs on them in
 * step: derived amounts and site, the vehicle's stock, incidence threads and attachment files.
 * Submit hands a new activity to Record, which derives, inserts and recounts; a change runs
 * Derive, Update and RecomputeStock itself. The stock is counted from the stored rows, so the
 * recount has to follow the write. Submit, Remove and Attach each group their writes in one
 * transaction, and old attachment files go only after the commit.
 */
#include "ActivityService.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include "JsonBody.h"
#include "ServerTime.h"
#include "StockCalculator.h"

namespace VelmoraDev {

namespace {

constexpr double kMaxAmount = 1'000'000;
constexpr int kMaxUnits = 100'000;

double Cents(double euros) { return std::round(euros * 100.0) / 100.0; }

// The members of an activity body; those the server derives are read only to
// check their types.
struct ActivityInput {
  std::int32_t id = 0, operation = 0, vehicle = 0, product = 0, units = 0, saleWOPickup = 0;
  double price = 0;
  std::string activityDate, payload;

  bool Read(const JsonBody& json, std::string& error) {
    std::int32_t i = 0;
    double d = 0;
    bool b = false;
    std::string t;
    // The chain stops at the first member that fails, leaving its reason in error. Members read
    // into i, d, b and t are dropped, so a body cannot choose its driver, site or total.
    return json.Int("id", id, error) && json.Text("activityDate", activityDate, error) &&
           json.Int("operation", operation, error) && json.Int("driver", i, error) &&
           json.Int("vehicle", vehicle, error) && json.Int("site", i, error) && json.Int("product", product, error) &&
           json.Int("units", units, error) && json.Number("price", price, error) && json.Number("total", d, error) &&
           json.Int("saleWOPickup", saleWOPickup, error) && json.Number("closeDayCash", d, error) &&
           json.Number("closeDayBank", d, error) && json.Text("payload", payload, error) &&
           json.Int("incidence", i, error) && json.Int("incidenceState", i, error) &&
           json.Text("incidenceClosedAt", t, error) && json.Text("attachments", t, error) &&
           json.Bool("onlyView", b, error);
  }
};

// The product line of a kind that has one; empty when acceptable.
std::string CheckLine(int operation, const ActivityInput& in) {
  if (ActivityRecord::HasProduct(operation)) {
    if (in.product < 1 || in.product > 7) return "Producto no válido";
    if (in.units < 0 || in.units > kMaxUnits) return "Número de unidades no válido";
    if (in.saleWOPickup < 0 || in.saleWOPickup > kMaxUnits) return "Número de envases recogidos no válido";
  }
  // Kinds other than sale, expense and income may carry a negative price down to -kMaxAmount. The
  // units check below matters for kinds without a product line, where negative units pass; product
  // lines were already held to zero or more.
  if (!ActivityRecord::IsDayKind(operation)) {
    if (std::fabs(in.price) > kMaxAmount) return "Importe fuera de rango";
    if (in.price < 0 && (operation == kSale || operation == kExpense || operation == kIncome)) {
      return "El importe no puede ser negativo";
    }
    if (in.units < -kMaxUnits || in.units > kMaxUnits) return "Número de unidades no válido";
  }
  return {};
}

// The depot of a begin-day payload ("...;S<id>"), 0 when it names none.
std::int64_t DepotOf(const std::string& payload) {
  const auto at = payload.rfind(';');
  // The size test keeps payload[at + 1] inside the text when the semicolon comes last.
  if (at == std::string::npos || at + 2 > payload.size() || payload[at + 1] != 'S') return 0;
  std::int64_t id = 0;
  const char* begin = payload.data() + at + 2;
  const char* end = payload.data() + payload.size();
  const auto [ptr, ec] = std::from_chars(begin, end, id);
  // The number must fill the rest of the text: ";S12" gives 12, while ";S12x", ";S" and ";S0" give
  // 0.
  return ec == std::errc() && ptr == end && id > 0 ? id : 0;
}

Reply ActivityReply(int status, const std::string& text, const ActivityRecord& a) {
  Json data = Json::object({{"rows_returned", 1}, {"activities", Json::array({a.ToJson()})}});
  return Reply::Ok(status, {std::to_string(a.id) + ";" + text}, std::move(data));
}

}  // namespace

void ActivityService::Derive(ActivityRecord& a) {
  switch (a.operation) {
    case kSale:
    case kSaleNoPayment:
      // The product is rounded, not the unit price: 3 units at 1.333 make 3.999, stored as 4.00.
      a.total = Cents(a.price * a.units);
      break;
    case kExpense:
    case kIncome:
      a.total = Cents(a.price);
      break;
    default:
      a.total = 0;
      break;
  }
  if (a.operation == kEndDay) {
    // The end-of-day payload holds these amounts in fields 7 and 8; a count of 1250 cents becomes
    // 12.5. Other kinds keep the values they had.
    a.closeDayCash = static_cast<double>(StockCalculator::Cents(a.payload, 7)) / 100.0;
    a.closeDayBank = static_cast<double>(StockCalculator::Cents(a.payload, 8)) / 100.0;
  }
  const auto vehicle = a.vehicle > 0 ? _vehicles.Find(a.vehicle) : std::nullopt;
  const std::int64_t depot = a.operation == kBeginDay ? DepotOf(a.payload) : 0;
  // A depot named when the day begins wins over the vehicle's own site; with neither, the site is
  // 0. A change to an activity works this out again.
  a.site = depot > 0 ? depot : (vehicle ? vehicle->site : 0);
}

void ActivityService::RecomputeStock(std::int64_t vehicle) {
  if (vehicle <= 0) return;
  // Counts the whole stock anew from the vehicle's rows instead of adding a difference, so the
  // same call serves inserts, changes and deletions.
  _vehicles.SaveStock(vehicle, StockCalculator::Compute(_activities.ListByVehicle(vehicle)));
}

// A registration sent later keeps the time it was made, within what the
// server knows: never after its own clock, never before the driver's latest
// begin of day (the day's stock is counted from there).
std::string ActivityService::PlacedAt(std::int64_t driver, const std::string& activityDate) {
  const std::string now = ServerTime::NowText();
  // Comparing as text orders by time because the yyyy-MM-dd HH:mm:ss form has fixed widths; Submit
  // checks that form first. With the clock at 10:00 and the day begun at 08:00, 07:30 becomes
  // 08:00 and 11:00 becomes 10:00.
  std::string placed = activityDate > now ? now : activityDate;
  SQLite::Statement q(_db,
                      "SELECT activityDate FROM activities WHERE driver = ? AND operation = ? "
                      "ORDER BY activityDate DESC, id DESC LIMIT 1");
  q.bind(1, driver);
  q.bind(2, kBeginDay);
  if (q.executeStep()) {
    const std::string begin = q.getColumn(0).getString();
    if (placed < begin) placed = begin;
  }
  return placed;
}

Reply ActivityService::List(std::int64_t driver) {
  Json rows = Json::array();
  for (const auto& a : _activities.ListByDriver(driver)) rows.push_back(a.ToJson());
  return Reply::Rows("activities", std::move(rows));
}

std::int64_t ActivityService::Record(ActivityRecord a) {
  Derive(a);
  a.id = _activities.Insert(a);
  if (a.operation == kIncidence) {
    // An incidence refers to itself by its own id, which exists only after the insert, hence the
    // second write. A state already set is kept; 0 becomes 1.
    a.incidence = a.id;
    if (a.incidenceState == 0) a.incidenceState = 1;
    _activities.Update(a);
  }
  RecomputeStock(a.vehicle);
  return a.id;
}

Reply ActivityService::Submit(std::int64_t driver, const std::string& body) {
  std::string error;
  auto json = JsonBody::Parse(body, error);
  ActivityInput in;
  if (!json || !in.Read(*json, error)) return Reply::Error(400, error);

  // Any return before commit() destroys the transaction and rolls it back, so the refusals below
  // need no cleanup.
  SQLite::Transaction transaction(_db);
  if (in.id == 0) {
    if (!ActivityRecord::IsKnownKind(in.operation)) return Reply::Error(400, "Tipo de operación no válido");
    if (auto problem = CheckLine(in.operation, in); !problem.empty()) return Reply::Error(400, problem);
    ActivityRecord a;
    a.operation = in.operation;
    a.driver = driver;
    // Vehicle 0 means the driver's own. A driver without one still gets the activity stored, with
    // vehicle 0, for which RecomputeStock does nothing.
    if (in.vehicle == 0) {
      const auto own = _vehicles.FindByDriver(driver);
      a.vehicle = own ? own->id : 0;
    } else {
      const auto vehicle = _vehicles.Find(in.vehicle);
      if (!vehicle) return Reply::Error(404, "Vehículo no encontrado");
      if (vehicle->driver != driver) return Reply::Error(409, "El vehículo no está asignado a este conductor");
      a.vehicle = vehicle->id;
    }
    if (!in.activityDate.empty()) {
      if (!ServerTime::IsDateTimeText(in.activityDate)) {
        return Reply::Error(400, "Fecha de la actividad no válida (yyyy-MM-dd HH:mm:ss)");
      }
      a.activityDate = PlacedAt(driver, in.activityDate);
    } else {
      a.activityDate = ServerTime::NowText();
    }
    // For day kinds these members stay at zero whatever the body says, as CheckLine does not check
    // their price or units.
    if (!ActivityRecord::IsDayKind(in.operation)) {
      a.product = in.product;
      a.units = in.units;
      a.price = in.price;
      a.saleWOPickup = in.saleWOPickup;
    }
    a.payload = in.payload;
    a.id = Record(a);
    // Record works on its own copy, so the derived total, site and incidence are missing from a;
    // the row is read back for the reply.
    const auto stored = _activities.Find(a.id);
    if (stored->operation == kIncidence) _messages.Acknowledge(*stored);
    transaction.commit();
    return ActivityReply(201, "Actividad registrada", *stored);
  }

  auto a = _activities.Find(in.id);
  // Another driver's activity gets the same answer as one that does not exist.
  if (!a || a->driver != driver) return Reply::Error(404, "Actividad no encontrada");
  // The two return kinds may be swapped for each other; any other change of kind is refused.
  const bool returnKinds = (a->operation == kTermination || a->operation == kFaultyDevolution) &&
                           (in.operation == kTermination || in.operation == kFaultyDevolution);
  if (in.operation != a->operation && !returnKinds) {
    return Reply::Error(400, "No se puede cambiar el tipo de la actividad");
  }
  if (auto problem = CheckLine(in.operation, in); !problem.empty()) return Reply::Error(400, problem);
  a->operation = in.operation;
  if (!ActivityRecord::IsDayKind(a->operation)) {
    a->product = in.product;
    a->units = in.units;
    a->price = in.price;
    a->saleWOPickup = in.saleWOPickup;
  }
  // The new payload must be in place before Derive, which reads the depot and closing amounts from
  // it. The stored date and vehicle are kept, whatever the body sends.
  a->payload = in.payload;
  Derive(*a);
  _activities.Update(*a);
  RecomputeStock(a->vehicle);
  transaction.commit();
  return ActivityReply(200, "Actividad actualizada", *a);
}

Reply ActivityService::Remove(std::int64_t driver, std::int64_t id) {
  const auto a = _activities.Find(id);
  if (!a || a->driver != driver) return Reply::Error(404, "Actividad no encontrada");
  // The file names are read now because their rows are gone once the transaction below commits.
  const auto files = _attachments.ListByActivity(id);
  {
    SQLite::Transaction transaction(_db);
    _activities.Delete(id);
    _attachments.DeleteByActivity(id);
    if (a->operation == kIncidence && a->incidence > 0) _messages.DeleteThread(a->incidence);
    RecomputeStock(a->vehicle);
    transaction.commit();
  }
  // Files cannot be rolled back, so they are removed only once the deletion is committed.
  for (const auto& f : files) _files.Remove(f.fileName);
  return Reply::Ok(200, {std::to_string(id) + ";Actividad eliminada"});
}

// Makes the new file the activity's one attachment and returns the names it replaces. The caller
// must have checked that the activity exists, hold a transaction, and remove the returned files
// after committing.
std::vector<std::string> ActivityService::StoreAttachment(AttachmentRecord& row, const std::string& uploadedName,
                                                          const std::string& bytes) {
  std::vector<std::string> replaced;
  for (const auto& old : _attachments.ListByActivity(row.activity)) replaced.push_back(old.fileName);
  // The stored name is built from the row's id, so the row goes in with an empty name first and
  // gets the real one after the file is written.
  row.fileName.clear();
  row.id = _attachments.Insert(row);
  row.fileName = AttachmentFiles::StoredName(row.id, uploadedName);
  // Throwing unwinds through Attach before its commit, so the inserted row is rolled back and the
  // earlier attachment stays.
  if (!_files.Write(row.fileName, bytes)) throw std::runtime_error("cannot write an attachment file");
  _attachments.SetFileName(row.id, row.fileName);
  _attachments.DeleteOlder(row.activity, row.id);
  auto a = _activities.Find(row.activity);
  a->attachments = std::to_string(row.id) + ";" + row.fileName;
  _activities.Update(*a);
  return replaced;
}

Reply ActivityService::Attach(std::int64_t driver, std::int64_t id, const std::string& fileName,
                              const std::string& bytes) {
  const auto a = _activities.Find(id);
  if (!a || a->driver != driver) return Reply::Error(404, "Actividad no encontrada");
  if (bytes.empty()) return Reply::Error(400, "El archivo adjunto está vacío");
  AttachmentRecord row{0, id, driver, ServerTime::NowText(), ""};
  std::vector<std::string> replaced;
  {
    SQLite::Transaction transaction(_db);
    replaced = StoreAttachment(row, fileName, bytes);
    transaction.commit();
  }
  for (const auto& name : replaced) _files.Remove(name);
  return Reply::Ok(201, {"Adjunto guardado"}, row.ToJson());
}

}  // namespace VelmoraDev
