/*
 * Writes a stored activity as the JSON object used in replies, and sorts operation numbers into
 * the groups by which the service accepts, checks and fills activities.
 */
#include "ActivityRecord.h"

namespace VelmoraDev {

Json ActivityRecord::ToJson() const {
  Json j = Json::object();
  j["id"] = id;
  j["activityDate"] = activityDate;
  j["operation"] = operation;
  j["driver"] = driver;
  j["vehicle"] = vehicle;
  j["site"] = site;
  j["product"] = product;
  j["units"] = units;
  j["price"] = price;
  j["total"] = total;
  j["saleWOPickup"] = saleWOPickup;
  j["closeDayCash"] = closeDayCash;
  j["closeDayBank"] = closeDayBank;
  j["payload"] = payload;
  j["incidence"] = incidence;
  j["incidenceState"] = incidenceState;
  j["incidenceClosedAt"] = incidenceClosedAt;
  j["attachments"] = attachments;
  // No member backs this one: it is false for every stored activity.
  j["onlyView"] = false;
  return j;
}

bool ActivityRecord::IsKnownKind(int operation) {
  switch (operation) {
    case kBeginDay:
    case kEndDay:
    case kSale:
    case kSaleNoPayment:
    case kTermination:
    case kFaultyDevolution:
    case kIncidence:
    case kAditionalLoad:
    case kExpense:
    case kIncome:
      return true;
    // kChangeVehicle and kOther are in the enumeration but end here, as does any unlisted number.
    default:
      return false;
  }
}

bool ActivityRecord::HasProduct(int operation) {
  return operation == kSale || operation == kSaleNoPayment || operation == kTermination ||
         operation == kFaultyDevolution;
}

// Not the opposite of HasProduct: incidences, expenses and incomes belong to neither group.
bool ActivityRecord::IsDayKind(int operation) {
  return operation == kBeginDay || operation == kAditionalLoad || operation == kEndDay;
}

}  // namespace VelmoraDev
