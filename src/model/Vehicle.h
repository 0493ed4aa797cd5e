#pragma once

#include <cstdint>
#include <string>

#include "core/Clock.h"

namespace Velmora::Models {

// The five counter groups of a vehicle's stock.
enum class StockGroup { OnBoard, Empty, Paid, Unpaid, Damaged };

// A delivery vehicle with its stock counters. The two date-times are the
// client's own and never travel in JSON.
struct Vehicle {
  std::int32_t id = 0;
  std::string name;
  std::string description;
  std::string company;
  std::string plate;
  std::string policy;
  std::int32_t capacity = 0;
  std::int32_t site = 0;
  std::string siteName;
  std::int32_t driver = 0;  // 0 or less: unassigned
  std::string driverName;
  DateTime driverUpdated;
  // On board, Empty, Paid, Unpaid, Damaged; each group in stem order.
  std::int32_t buta = 0, c901 = 0, c904 = 0, c907 = 0, glp = 0, pr11 = 0, pr35 = 0;
  std::int32_t butaEmpty = 0, c901Empty = 0, c904Empty = 0, c907Empty = 0, glpEmpty = 0, pr11Empty = 0, pr35Empty = 0;
  std::int32_t butaPaid = 0, c901Paid = 0, c904Paid = 0, c907Paid = 0, glpPaid = 0, pr11Paid = 0, pr35Paid = 0;
  std::int32_t butaUnpaid = 0, c901Unpaid = 0, c904Unpaid = 0, c907Unpaid = 0, glpUnpaid = 0, pr11Unpaid = 0, pr35Unpaid = 0;
  std::int32_t butaDamaged = 0, c901Damaged = 0, c904Damaged = 0, c907Damaged = 0, glpDamaged = 0, pr11Damaged = 0, pr35Damaged = 0;
  DateTime stockUpdated;

  void Clear(const Clock& clock = SystemClock::Default());
  void Copy(const Vehicle* other, const Clock& clock = SystemClock::Default());
  std::string ToString() const;

  // The counter of a product number (1 to 7) in a group; 0 for other numbers
  // (the table is in model/Products).
  std::int32_t Counter(StockGroup group, int product) const;
  // Cylinders of a product still available: on board - Paid - Unpaid - Damaged.
  std::int64_t Available(int product) const;

  template <class Self, class Visit>
  static void VisitFields(Self& self, Visit& visit) {
    visit("id", self.id);
    visit("name", self.name);
    visit("description", self.description);
    visit("company", self.company);
    visit("plate", self.plate);
    visit("policy", self.policy);
    visit("capacity", self.capacity);
    visit("site", self.site);
    visit("siteName", self.siteName);
    visit("driver", self.driver);
    visit("driverName", self.driverName);
    visit("driverUpdated", self.driverUpdated);
    visit("buta", self.buta);
    visit("c901", self.c901);
    visit("c904", self.c904);
    visit("c907", self.c907);
    visit("glp", self.glp);
    visit("pr11", self.pr11);
    visit("pr35", self.pr35);
    visit("butaEmpty", self.butaEmpty);
    visit("c901Empty", self.c901Empty);
    visit("c904Empty", self.c904Empty);
    visit("c907Empty", self.c907Empty);
    visit("glpEmpty", self.glpEmpty);
    visit("pr11Empty", self.pr11Empty);
    visit("pr35Empty", self.pr35Empty);
    visit("butaPaid", self.butaPaid);
    visit("c901Paid", self.c901Paid);
    visit("c904Paid", self.c904Paid);
    visit("c907Paid", self.c907Paid);
    visit("glpPaid", self.glpPaid);
    visit("pr11Paid", self.pr11Paid);
    visit("pr35Paid", self.pr35Paid);
    visit("butaUnpaid", self.butaUnpaid);
    visit("c901Unpaid", self.c901Unpaid);
    visit("c904Unpaid", self.c904Unpaid);
    visit("c907Unpaid", self.c907Unpaid);
    visit("glpUnpaid", self.glpUnpaid);
    visit("pr11Unpaid", self.pr11Unpaid);
    visit("pr35Unpaid", self.pr35Unpaid);
    visit("butaDamaged", self.butaDamaged);
    visit("c901Damaged", self.c901Damaged);
    visit("c904Damaged", self.c904Damaged);
    visit("c907Damaged", self.c907Damaged);
    visit("glpDamaged", self.glpDamaged);
    visit("pr11Damaged", self.pr11Damaged);
    visit("pr35Damaged", self.pr35Damaged);
    visit("stockUpdated", self.stockUpdated);
  }
};

}  // namespace Velmora::Models
