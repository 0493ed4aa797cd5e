/*
 * Holds one message as plain values and names its fields once for the JSON code to read, write and
 * print. A default-constructed Message has id 0 and no creation time; Clear, also reached when
 * Copy is given null, sets id to -1 and stamps `createdAt`.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/Clock.h"

namespace Velmora::Models {

// One message of an incidence thread.
struct Message {
  std::int32_t id = 0;
  std::string createdAt;
  std::int32_t createdBy = 0;
  std::int32_t recipient = 0;
  std::int32_t incident = 0;
  std::string message;
  std::string readAt;
  std::int32_t activity = 0;
  std::string createdByName;
  std::string recipientName;

  void Clear(const Clock& clock = SystemClock::Default());
  void Copy(const Message* other, const Clock& clock = SystemClock::Default());
  std::string ToString() const;

  // Reading passes a mutable record and writing a const one, hence the deduced Self.
  template <class Self, class Visit>
  static void VisitFields(Self& self, Visit& visit) {
    visit("id", self.id);
    visit("createdAt", self.createdAt);
    visit("createdBy", self.createdBy);
    visit("recipient", self.recipient);
    visit("incident", self.incident);
    visit("message", self.message);
    visit("readAt", self.readAt);
    visit("activity", self.activity);
    visit("createdByName", self.createdByName);
    visit("recipientName", self.recipientName);
  }
};

}  // namespace Velmora::Models
