#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ApiClient.h"
#include "DevServerProcess.h"

inline constexpr const char* kDriver1 = "conductor1@demo.velmora.es";
inline constexpr const char* kDriver2 = "conductor2@demo.velmora.es";
inline constexpr const char* kDemoPassword = "velmora-demo";

// Activity kinds, as the app numbers them.
enum Kind : int {
  kBeginDay = 1,
  kEndDay = 2,
  kSale = 3,
  kSaleNoPayment = 4,
  kTermination = 5,
  kFaultyDevolution = 6,
  kIncidence = 8,
  kAditionalLoad = 10,
  kExpense = 11,
  kIncome = 17,
};

// A fresh demo server per test (in memory, fault endpoint on), and helpers
// that speak to it as the app does.
class DemoServerTest : public ::testing::Test {
 protected:
  struct Session {
    std::int64_t id = 0;
    std::string access;
    std::string refresh;
  };

  void SetUp() override { Start({}); }
  void Start(const std::vector<std::string>& extra);

  Session Login(const std::string& email, const std::string& password = kDemoPassword);
  // GET api/v1/<resource>; checks the envelope and rows_returned, answers the rows.
  Json Rows(const std::string& resource, const std::string& member, const std::string& token);
  Json Vehicle(const std::string& token, std::int64_t id);
  Json FindActivity(const std::string& token, std::int64_t id);
  std::int64_t UserId(const std::string& token);

  // The body the app sends: every member of the record, unset ones 0 or "".
  static Json NewActivity(int operation, int product = 0, double price = 0, int units = 0, int pickedUp = 0,
                          const std::string& payload = "");
  static Json NewMessage();
  // Registers and answers the new id (0 on failure, with the test failed).
  std::int64_t Register(const std::string& token, const Json& activity);

  std::unique_ptr<DevServerProcess> server;
  std::unique_ptr<ApiClient> api;
};

// "YYYY-MM-DD" of the local today, as the server writes dates.
std::string TodayText();
