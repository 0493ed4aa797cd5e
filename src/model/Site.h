/*
 * Holds one depot as plain values, with a single field list that serves JSON reading, writing and
 * printing. A default-constructed Site has id 0, while Clear, also reached when Copy is given
 * null, sets it to -1.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/Clock.h"

namespace Velmora::Models {

// A depot.
struct Site {
  std::int32_t id = 0;
  std::string name;
  std::string description;
  std::int32_t main = 0;
  std::string phone;
  std::string address;
  std::string postalCode;
  std::string city;
  std::string province;

  void Clear(const Clock& clock = SystemClock::Default());
  void Copy(const Site* other, const Clock& clock = SystemClock::Default());
  std::string ToString() const;

  // The quoted names must match the JSON members exactly, and their order is the order written.
  template <class Self, class Visit>
  static void VisitFields(Self& self, Visit& visit) {
    visit("id", self.id);
    visit("name", self.name);
    visit("description", self.description);
    visit("main", self.main);
    visit("phone", self.phone);
    visit("address", self.address);
    visit("postalCode", self.postalCode);
    visit("city", self.city);
    visit("province", self.province);
  }
};

}  // namespace Velmora::Models
