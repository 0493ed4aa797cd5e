/*
 * Keeps outbox records as rows of one SQLite table, over a named Qt connection that belongs to
 * this store object. Records, Add, Update and Remove each pass through Ready, which opens the file
 * on first use and checks its format before preparing the table. A failure is logged and reported
 * through the return value, or as an empty list from Records. The connection normally runs with
 * synchronous=FULL; Update and Remove lower it for their own statement and restore it on return.
 */
#include "qt/platform/SqlOutboxStore.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>

#include "qt/platform/QtStrings.h"

namespace Velmora::QtPlatform {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS outbox ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "  // never reused: ids keep the order of registration
    "driver INTEGER NOT NULL, server TEXT NOT NULL, kind INTEGER NOT NULL, body TEXT NOT NULL, "
    "photo TEXT NOT NULL, local_time TEXT NOT NULL, op_key TEXT NOT NULL, photo_key TEXT NOT NULL, "
    "state INTEGER NOT NULL, activity_id INTEGER NOT NULL, refusal TEXT NOT NULL)";
// This order is shared by the INSERT, by BindFields and by the UPDATE text in Update, which spells
// it out by hand. Records selects the id in front, so its positions are one higher: driver is 1
// and refusal is 11. A new column must be added in all of these places and in the table.
constexpr const char* kColumns =
    "driver, server, kind, body, photo, local_time, op_key, photo_key, state, activity_id, refusal";

// Qt keeps connections in a process-wide registry by name, and adding one under a name in use
// replaces the old one. The counter gives each store its own name, even when two stores exist at
// once.
QString ConnectionName() {
  static std::atomic<int> next{0};
  return QStringLiteral("velmora-outbox-%1").arg(++next);
}

// Binds the record's fields in the order of kColumns.
void BindFields(QSqlQuery& q, const Platform::OutboxRecord& r) {
  q.addBindValue(QVariant::fromValue<qlonglong>(r.driver));
  q.addBindValue(ToQString(r.server));
  q.addBindValue(r.kind);
  q.addBindValue(ToQString(r.body));
  q.addBindValue(ToQString(r.photo));
  q.addBindValue(ToQString(r.localTime));
  q.addBindValue(ToQString(r.key));
  q.addBindValue(ToQString(r.photoKey));
  q.addBindValue(r.state);
  q.addBindValue(QVariant::fromValue<qlonglong>(r.activityId));
  q.addBindValue(ToQString(r.refusal));
}

// What follows a registration (its photo waiting, a refusal, its removal)
// is written without waiting for the disk: one lost to a power cut leaves
// the registration waiting, and it goes again under its key, which the
// server answers with its first answer. Only a new registration must be on
// the disk before it is sent.
class Unhurried {
 public:
  explicit Unhurried(const QSqlDatabase& db) : _db(db) { QSqlQuery(_db).exec(QStringLiteral("PRAGMA synchronous=NORMAL")); }
  ~Unhurried() { QSqlQuery(_db).exec(QStringLiteral("PRAGMA synchronous=FULL")); }
  Unhurried(const Unhurried&) = delete;
  Unhurried& operator=(const Unhurried&) = delete;

 private:
  QSqlDatabase _db;
};

}  // namespace

SqlOutboxStore::SqlOutboxStore(const std::string& dataDirectory, Log& log)
    : _log(log), _path(dataDirectory + "/" + kFileName), _connection(ConnectionName()) {}

SqlOutboxStore::~SqlOutboxStore() {
  // Also after an open that failed: the connection was added all the same.
  if (!QSqlDatabase::contains(_connection)) return;
  // The false asks for the handle without opening the database. The handle is a temporary that is
  // gone before removeDatabase, which needs every handle and query of the connection to be
  // released.
  QSqlDatabase::database(_connection, false).close();
  QSqlDatabase::removeDatabase(_connection);
}

void SqlOutboxStore::Fail(const std::string& what, const QString& reason) {
  _log.Error("Outbox store: " + what + ": " + ToStd(reason));
}

// A store still Closed tries to open again on each call, so a passing failure can recover.
// Unusable is final for this object and fails without touching the file.
bool SqlOutboxStore::Ready() {
  if (_state == State::Closed && !Open()) return false;
  return _state == State::Open;
}

bool SqlOutboxStore::Open() {
  // An earlier attempt that failed may have registered the connection already; it is then reused
  // rather than added twice.
  QSqlDatabase db = QSqlDatabase::contains(_connection) ? QSqlDatabase::database(_connection, false)
                                                        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _connection);
  if (!db.isValid()) {
    _state = State::Unusable;
    Fail("no SQLite driver", db.lastError().text());
    return false;
  }
  db.setDatabaseName(ToQString(_path));
  // From here on, a failure leaves the state Closed, so the next call tries again; only a missing
  // driver or a newer format ends the attempts.
  if (!db.open()) {
    Fail("cannot open " + _path, db.lastError().text());
    return false;
  }
  QSqlQuery q(db);
  // The format is read before anything changes the file.
  if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) {
    Fail("cannot read the format of " + _path, q.lastError().text());
    db.close();
    return false;
  }
  const int format = q.value(0).toInt();
  // A file just created reports 0, which passes and is prepared below. With kFormat at 1, a file
  // marked 2 is refused before any statement that writes.
  if (format > kFormat) {
    _log.Error("Outbox store " + _path + " has format " + std::to_string(format) + ", newer than this app's " +
               std::to_string(kFormat) + ": left as it is");
    db.close();
    _state = State::Unusable;
    return false;
  }
  if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !q.next() ||
      q.value(0).toString().compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0) {
    Fail("no write-ahead log for " + _path, q.lastError().text());
    db.close();
    return false;
  }
  // The format number is written last, after the table exists. If a step fails, the next attempt
  // can repeat them all, since CREATE TABLE IF NOT EXISTS accepts a table already there.
  if (!q.exec(QStringLiteral("PRAGMA synchronous=FULL")) || !q.exec(QString::fromLatin1(kCreateTable)) ||
      !q.exec(QStringLiteral("PRAGMA user_version=%1").arg(kFormat))) {
    Fail("cannot prepare " + _path, q.lastError().text());
    db.close();
    return false;
  }
  _state = State::Open;
  return true;
}

std::vector<Platform::OutboxRecord> SqlOutboxStore::Records() {
  std::vector<Platform::OutboxRecord> records;
  if (!Ready()) return records;
  QSqlQuery q(QSqlDatabase::database(_connection, false));
  // Ids grow with each insert, so ordering by id returns the records oldest first.
  if (!q.exec(QStringLiteral("SELECT id, %1 FROM outbox ORDER BY id").arg(QString::fromLatin1(kColumns)))) {
    Fail("cannot read", q.lastError().text());
    return records;
  }
  while (q.next()) {
    Platform::OutboxRecord r;
    r.id = q.value(0).toLongLong();
    r.driver = q.value(1).toLongLong();
    r.server = ToStd(q.value(2).toString());
    r.kind = q.value(3).toInt();
    r.body = ToStd(q.value(4).toString());
    r.photo = ToStd(q.value(5).toString());
    r.localTime = ToStd(q.value(6).toString());
    r.key = ToStd(q.value(7).toString());
    r.photoKey = ToStd(q.value(8).toString());
    r.state = q.value(9).toInt();
    r.activityId = q.value(10).toLongLong();
    r.refusal = ToStd(q.value(11).toString());
    records.push_back(std::move(r));
  }
  return records;
}

bool SqlOutboxStore::Add(Platform::OutboxRecord& record) {
  if (!Ready()) return false;
  QSqlQuery q(QSqlDatabase::database(_connection, false));
  q.prepare(QStringLiteral("INSERT INTO outbox (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(QString::fromLatin1(kColumns)));
  BindFields(q, record);
  if (!q.exec()) {
    Fail("cannot write a new operation", q.lastError().text());
    return false;
  }
  // The caller's record gets its row id here; Update and Remove find the row by that id.
  record.id = q.lastInsertId().toLongLong();
  return true;
}

bool SqlOutboxStore::Update(const Platform::OutboxRecord& record) {
  if (!Ready()) return false;
  const QSqlDatabase db = QSqlDatabase::database(_connection, false);
  // Declared before the query so that it is destroyed after it: the statement is finished before
  // synchronous goes back to FULL.
  Unhurried unhurried(db);
  QSqlQuery q(db);
  q.prepare(QStringLiteral("UPDATE outbox SET driver = ?, server = ?, kind = ?, body = ?, photo = ?, local_time = ?, "
                           "op_key = ?, photo_key = ?, state = ?, activity_id = ?, refusal = ? WHERE id = ?"));
  BindFields(q, record);
  q.addBindValue(QVariant::fromValue<qlonglong>(record.id));
  // An id with no row runs without an SQL error but affects 0 rows, which counts as a failure too.
  if (!q.exec() || q.numRowsAffected() != 1) {
    Fail("cannot rewrite operation " + std::to_string(record.id), q.lastError().text());
    return false;
  }
  return true;
}

bool SqlOutboxStore::Remove(std::int64_t id) {
  if (!Ready()) return false;
  const QSqlDatabase db = QSqlDatabase::database(_connection, false);
  Unhurried unhurried(db);
  QSqlQuery q(db);
  q.prepare(QStringLiteral("DELETE FROM outbox WHERE id = ?"));
  q.addBindValue(QVariant::fromValue<qlonglong>(id));
  if (!q.exec()) {
    Fail("cannot remove operation " + std::to_string(id), q.lastError().text());
    return false;
  }
  // Removing an id that is not there returns false without a log entry, so a second removal of the
  // same id gives true, then false.
  return q.numRowsAffected() == 1;
}

}  // namespace Velmora::QtPlatform
