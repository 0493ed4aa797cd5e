#pragma once

#include <nlohmann/json.hpp>

// The bodies of records as the client writes them: every member of a fresh
// record (0, false, empty), in declaration order (ordered: a test that
// compares ordered bodies checks the order too). Written out here rather
// than taken from the records, so that a test of what goes over the wire
// catches a member that goes missing or moves; tests set the members they
// expect.
namespace Velmora::Testing {

inline nlohmann::ordered_json FreshActivity() {
  return {{"id", 0},           {"activityDate", ""},  {"operation", 0},      {"driver", 0},
          {"vehicle", 0},      {"site", 0},           {"product", 0},        {"units", 0},
          {"price", 0},        {"total", 0},          {"saleWOPickup", 0},   {"closeDayCash", 0},
          {"closeDayBank", 0}, {"payload", ""},       {"incidence", 0},      {"incidenceState", 0},
          {"incidenceClosedAt", ""}, {"attachments", ""}, {"onlyView", false}};
}

inline nlohmann::ordered_json FreshMessage() {
  return {{"id", 0},      {"createdAt", ""}, {"createdBy", 0},     {"recipient", 0},     {"incident", 0},
          {"message", ""}, {"readAt", ""},    {"activity", 0},      {"createdByName", ""}, {"recipientName", ""}};
}

// A fresh activity with `members` set.
inline nlohmann::ordered_json ActivityBody(const nlohmann::ordered_json& members) {
  nlohmann::ordered_json body = FreshActivity();
  body.update(members);
  return body;
}

}  // namespace Velmora::Testing
