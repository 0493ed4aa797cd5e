/*
 * Holds one activity as plain values and lists its fields once, in VisitFields, for generic code
 * such as the JSON text behind ToString. Clear and Copy take a clock because a cleared activity is
 * stamped with the current time.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/Clock.h"

namespace Velmora::Models {

// One operation registered by a driver.
struct Activity {
  std::int32_t id = 0;
  std::string activityDate;  // "yyyy-MM-dd HH:mm:ss" from the server
  // Numbers as in Operations, which start at 1, so the default 0 names no operation.
  std::int32_t operation = 0;
  std::int32_t driver = 0;
  std::int32_t vehicle = 0;
  std::int32_t site = 0;
  std::int32_t product = 0;
  std::int32_t units = 0;
  float price = 0;
  float total = 0;
  std::int32_t saleWOPickup = 0;  // empties picked up in exchange
  float closeDayCash = 0;
  float closeDayBank = 0;
  std::string payload;
  std::int32_t incidence = 0;
  // Numbers as in IncidenceState; 0 matches none of them, and Clear sets 1.
  std::int32_t incidenceState = 0;
  std::string incidenceClosedAt;
  std::string attachments;  // "id;file name", empty for none
  bool onlyView = false;    // set by the client for forms that only show it

  void Clear(const Clock& clock = SystemClock::Default());
  void Copy(const Activity* other, const Clock& clock = SystemClock::Default());
  std::string ToString() const;

  // Self may be const or not, so one list serves visitors that read and visitors that write. A
  // field left out here is not seen by any visitor.
  template <class Self, class Visit>
  static void VisitFields(Self& self, Visit& visit) {
    visit("id", self.id);
    visit("activityDate", self.activityDate);
    visit("operation", self.operation);
    visit("driver", self.driver);
    visit("vehicle", self.vehicle);
    visit("site", self.site);
    visit("product", self.product);
    visit("units", self.units);
    visit("price", self.price);
    visit("total", self.total);
    visit("saleWOPickup", self.saleWOPickup);
    visit("closeDayCash", self.closeDayCash);
    visit("closeDayBank", self.closeDayBank);
    visit("payload", self.payload);
    visit("incidence", self.incidence);
    visit("incidenceState", self.incidenceState);
    visit("incidenceClosedAt", self.incidenceClosedAt);
    visit("attachments", self.attachments);
    visit("onlyView", self.onlyView);
  }
};

}  // namespace Velmora::Models
