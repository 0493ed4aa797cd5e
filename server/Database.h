#pragma once

#include <mutex>
#include <string>

#include <SQLiteCpp/Database.h>

namespace VelmoraDev {

// The SQLite connection and its schema. One connection serves every request
// thread, so callers hold Mutex() for the length of their work.
class Database {
 public:
  // `file` empty: an in-memory database.
  explicit Database(const std::string& file);

  SQLite::Database& Sql() { return _db; }
  std::mutex& Mutex() { return _mutex; }
  // True when the schema was created by this run (nothing stored before).
  bool IsNew() const { return _new; }

 private:
  void CreateSchema();

  SQLite::Database _db;
  std::mutex _mutex;
  bool _new = false;
};

}  // namespace VelmoraDev
