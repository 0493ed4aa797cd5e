#pragma once

#include <cstdint>
#include <string>

#include "Reply.h"

namespace VelmoraDev {

// Activity kinds the server knows (values of the app's operation enumeration).
enum Operation : int {
  kBeginDay = 1,
  kEndDay = 2,
  kSale = 3,
  kSaleNoPayment = 4,
  kTermination = 5,
  kFaultyDevolution = 6,
  kChangeVehicle = 7,
  kIncidence = 8,
  kOther = 9,
  kAditionalLoad = 10,
  kExpense = 11,
  kIncome = 17,
};

// One stored activity; the members are the wire names.
struct ActivityRecord {
  std::int64_t id = 0;
  std::string activityDate;
  int operation = 0;
  std::int64_t driver = 0;
  std::int64_t vehicle = 0;
  std::int64_t site = 0;
  int product = 0;
  int units = 0;
  double price = 0;
  double total = 0;
  int saleWOPickup = 0;
  double closeDayCash = 0;
  double closeDayBank = 0;
  std::string payload;
  std::int64_t incidence = 0;
  int incidenceState = 0;
  std::string incidenceClosedAt;
  std::string attachments;

  Json ToJson() const;

  // Kinds the app registers (the others are refused).
  static bool IsKnownKind(int operation);
  // Kinds whose price and units are those of a product line.
  static bool HasProduct(int operation);
  // Begin day, additional load and end day: price and units do not apply.
  static bool IsDayKind(int operation);
};

}  // namespace VelmoraDev
