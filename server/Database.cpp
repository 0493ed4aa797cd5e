#include "Database.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include "StockCounters.h"

namespace VelmoraDev {

Database::Database(const std::string& file)
    : _db(file.empty() ? ":memory:" : file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE) {
  // SQLite keeps this setting per connection, not in the file, so it is set at every opening. It
  // has no effect inside a transaction and therefore comes before CreateSchema.
  _db.exec("PRAGMA foreign_keys = ON");
  // An in-memory database has no file to keep a write-ahead log beside, so the journal settings
  // apply to files alone.
  if (!file.empty()) {
    _db.exec("PRAGMA journal_mode = WAL");
    _db.exec("PRAGMA synchronous = NORMAL");
  }
  CreateSchema();
}

void Database::CreateSchema() {
  // Added after the first databases were made, so also into existing ones.
  _db.exec(
      "CREATE TABLE IF NOT EXISTS idempotency_keys (scope TEXT NOT NULL, key TEXT NOT NULL, "
      "fingerprint TEXT NOT NULL, status INTEGER NOT NULL, body TEXT NOT NULL, created INTEGER NOT NULL, "
      "PRIMARY KEY (scope, key))");
  // Has to be read before the tables below are created, or it would be false on a first run too.
  _new = !_db.tableExists("users");
  if (!_new) return;
  std::string stock;
  // Each counter becomes one more column, led by a comma so that the list can follow the last
  // fixed column of vehicles.
  for (const auto& name : StockCounters::Names()) stock += ", " + name + " INTEGER NOT NULL DEFAULT 0";

  // The users table marks a complete schema. Creating all the tables in one transaction keeps a
  // failure halfway from leaving that mark behind, which would make the next start skip the rest.
  SQLite::Transaction transaction(_db);
  // Only sessions.user_id is a declared foreign key. The other links are plain integers, so a 0 in
  // them needs no matching row.
  _db.exec(R"(
    CREATE TABLE sites (
      id INTEGER PRIMARY KEY, name TEXT NOT NULL, description TEXT NOT NULL DEFAULT '',
      main INTEGER NOT NULL DEFAULT 0, phone TEXT NOT NULL DEFAULT '', address TEXT NOT NULL DEFAULT '',
      postalCode TEXT NOT NULL DEFAULT '', city TEXT NOT NULL DEFAULT '', province TEXT NOT NULL DEFAULT '');
    CREATE TABLE users (
      id INTEGER PRIMARY KEY, name TEXT NOT NULL, surname TEXT NOT NULL DEFAULT '',
      phone TEXT NOT NULL DEFAULT '', email TEXT NOT NULL UNIQUE, position TEXT NOT NULL DEFAULT '',
      company TEXT NOT NULL DEFAULT '', username TEXT NOT NULL DEFAULT '', rol INTEGER NOT NULL DEFAULT 0,
      lang TEXT NOT NULL DEFAULT 'es', site INTEGER NOT NULL DEFAULT 0,
      password_hash TEXT NOT NULL DEFAULT '');
    CREATE TABLE sessions (
      id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id),
      access_hash TEXT NOT NULL UNIQUE, access_expires INTEGER NOT NULL,
      refresh_hash TEXT NOT NULL UNIQUE, refresh_expires INTEGER NOT NULL);
    CREATE TABLE activities (
      id INTEGER PRIMARY KEY, activityDate TEXT NOT NULL, operation INTEGER NOT NULL,
      driver INTEGER NOT NULL, vehicle INTEGER NOT NULL DEFAULT 0, site INTEGER NOT NULL DEFAULT 0,
      product INTEGER NOT NULL DEFAULT 0, units INTEGER NOT NULL DEFAULT 0, price REAL NOT NULL DEFAULT 0,
      total REAL NOT NULL DEFAULT 0, saleWOPickup INTEGER NOT NULL DEFAULT 0,
      closeDayCash REAL NOT NULL DEFAULT 0, closeDayBank REAL NOT NULL DEFAULT 0,
      payload TEXT NOT NULL DEFAULT '', incidence INTEGER NOT NULL DEFAULT 0,
      incidenceState INTEGER NOT NULL DEFAULT 0, incidenceClosedAt TEXT NOT NULL DEFAULT '',
      attachments TEXT NOT NULL DEFAULT '');
    CREATE INDEX activities_driver ON activities(driver, activityDate);
    CREATE INDEX activities_vehicle ON activities(vehicle, activityDate);
    CREATE TABLE messages (
      id INTEGER PRIMARY KEY, createdAt TEXT NOT NULL, createdBy INTEGER NOT NULL,
      recipient INTEGER NOT NULL, incident INTEGER NOT NULL, message TEXT NOT NULL,
      readAt TEXT NOT NULL DEFAULT '', activity INTEGER NOT NULL DEFAULT 0);
    CREATE TABLE attachments (
      id INTEGER PRIMARY KEY, activity INTEGER NOT NULL, uploader INTEGER NOT NULL,
      uploadDate TEXT NOT NULL, fileName TEXT NOT NULL);
  )");
  // Kept apart from the block above because its column list is put together at run time.
  _db.exec(
      "CREATE TABLE vehicles (id INTEGER PRIMARY KEY, name TEXT NOT NULL DEFAULT '', description TEXT NOT NULL "
      "DEFAULT '', company TEXT NOT NULL DEFAULT '', plate TEXT NOT NULL DEFAULT '', policy TEXT NOT NULL DEFAULT "
      "'', capacity INTEGER NOT NULL DEFAULT 0, site INTEGER NOT NULL DEFAULT 0, driver INTEGER NOT NULL DEFAULT "
      "0" +
      stock + ")");
  transaction.commit();
}

}  // namespace VelmoraDev
