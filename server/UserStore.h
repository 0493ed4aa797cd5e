#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <SQLiteCpp/Database.h>

#include "Reply.h"

namespace VelmoraDev {

struct UserRecord {
  std::int64_t id = 0;
  std::string name, surname, phone, email, position, company, username;
  int rol = 0;
  std::string lang = "es";
  std::int64_t site = 0;
  std::string siteName;      // read through the user's depot
  std::string passwordHash;  // empty: the account cannot log in

  std::string FullName() const { return surname.empty() ? name : name + " " + surname; }
  // The wire form, without the password hash.
  Json ToJson() const;
};

// Users and their salted password hashes.
class UserStore {
 public:
  explicit UserStore(SQLite::Database& db) : _db(db) {}

  std::optional<UserRecord> Find(std::int64_t id);
  // E-mail addresses compare without regard to ASCII letter case.
  std::optional<UserRecord> FindByEmail(const std::string& email);
  std::int64_t Insert(const UserRecord& user);
  // The office account that answers incidences (no login); made when missing.
  std::int64_t OfficeId();

 private:
  template <class T>
  std::optional<UserRecord> FindWhere(const char* condition, const T& value);

  SQLite::Database& _db;
};

}  // namespace VelmoraDev
