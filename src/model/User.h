/*
 * Holds the user record and the one list of its JSON names, which VisitFields pairs with the
 * members.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/Clock.h"

namespace Velmora::Models {

// The connected user.
struct User {
  // A new User has 0 here and an empty lang; Clear gives -1 and "es" instead, so the two states
  // differ.
  std::int32_t id = 0;
  std::string name;
  std::string surname;
  std::string phone;
  std::string email;
  std::string position;
  std::string company;
  std::string username;
  std::int32_t rol = 0;
  std::string lang;
  std::int32_t site = 0;
  std::string siteName;

  void Clear(const Clock& clock = SystemClock::Default());
  void Copy(const User* other, const Clock& clock = SystemClock::Default());
  std::string ToString() const;

  // Self may be const or not, so one list can serve both reading and filling a record.
  template <class Self, class Visit>
  static void VisitFields(Self& self, Visit& visit) {
    visit("id", self.id);
    visit("name", self.name);
    visit("surname", self.surname);
    visit("phone", self.phone);
    visit("email", self.email);
    visit("position", self.position);
    visit("company", self.company);
    visit("username", self.username);
    visit("rol", self.rol);
    visit("lang", self.lang);
    visit("site", self.site);
    visit("siteName", self.siteName);
  }
};

}  // namespace Velmora::Models
