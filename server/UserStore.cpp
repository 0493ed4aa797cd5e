/*
 * Stores users and looks them up by id or e-mail. Both lookups go through FindWhere, which also
 * joins in the name of the user's site. Addresses are lowercased on insert as well as on lookup,
 * which lets a plain SQL comparison ignore ASCII case. OfficeId uses both paths to find or create
 * one fixed account.
 */
#include "UserStore.h"

#include <algorithm>
#include <cctype>

#include <SQLiteCpp/Statement.h>

namespace VelmoraDev {

namespace {

std::string AsciiLower(std::string text) {
  // tolower needs a value that fits unsigned char, so the lambda's parameter type keeps bytes
  // above 127 from arriving as negative numbers.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

Json UserRecord::ToJson() const {
  Json j = Json::object();
  j["id"] = id;
  j["name"] = name;
  j["surname"] = surname;
  j["phone"] = phone;
  j["email"] = email;
  j["position"] = position;
  j["company"] = company;
  j["username"] = username;
  j["rol"] = rol;
  j["lang"] = lang;
  j["site"] = site;
  j["siteName"] = siteName;
  return j;
}

// condition is pasted into the SQL text, so it must be a fixed string with one placeholder; only
// value is bound. The LEFT JOIN keeps users without a matching site, and COALESCE turns their
// missing site name into an empty string.
template <class T>
std::optional<UserRecord> UserStore::FindWhere(const char* condition, const T& value) {
  SQLite::Statement q(_db, std::string("SELECT u.id, u.name, u.surname, u.phone, u.email, u.position, u.company, "
                                       "u.username, u.rol, u.lang, u.site, COALESCE(s.name, ''), u.password_hash "
                                       "FROM users u LEFT JOIN sites s ON s.id = u.site WHERE ") +
                               condition);
  q.bind(1, value);
  if (!q.executeStep()) return std::nullopt;
  UserRecord u;
  u.id = q.getColumn(0).getInt64();
  u.name = q.getColumn(1).getString();
  u.surname = q.getColumn(2).getString();
  u.phone = q.getColumn(3).getString();
  u.email = q.getColumn(4).getString();
  u.position = q.getColumn(5).getString();
  u.company = q.getColumn(6).getString();
  u.username = q.getColumn(7).getString();
  u.rol = q.getColumn(8).getInt();
  u.lang = q.getColumn(9).getString();
  u.site = q.getColumn(10).getInt64();
  u.siteName = q.getColumn(11).getString();
  u.passwordHash = q.getColumn(12).getString();
  return u;
}

std::optional<UserRecord> UserStore::Find(std::int64_t id) { return FindWhere("u.id = ?", static_cast<std::int64_t>(id)); }

std::optional<UserRecord> UserStore::FindByEmail(const std::string& email) {
  return FindWhere("u.email = ?", AsciiLower(email));
}

// id and siteName are not written: the database assigns the first, and the second is read from
// sites.
std::int64_t UserStore::Insert(const UserRecord& u) {
  SQLite::Statement q(_db,
                      "INSERT INTO users (name, surname, phone, email, position, company, username, rol, lang, "
                      "site, password_hash) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  q.bind(1, u.name);
  q.bind(2, u.surname);
  q.bind(3, u.phone);
  q.bind(4, AsciiLower(u.email));
  q.bind(5, u.position);
  q.bind(6, u.company);
  q.bind(7, u.username);
  q.bind(8, u.rol);
  q.bind(9, u.lang);
  q.bind(10, static_cast<std::int64_t>(u.site));
  q.bind(11, u.passwordHash);
  q.exec();
  return _db.getLastInsertRowid();
}

std::int64_t UserStore::OfficeId() {
  static const std::string email = "oficina@velmora.es";
  if (const auto office = FindByEmail(email)) return office->id;
  // Fields not set here keep their defaults, such as language "es" and site 0. The next call finds
  // this row by its address.
  UserRecord office;
  office.name = "Oficina";
  office.surname = "Velmora";
  office.email = email;
  office.position = "Atención a conductores";
  office.company = "Distribuciones Velmora S.L.";
  office.username = "oficina";
  office.rol = 1;
  return Insert(office);
}

}  // namespace VelmoraDev
