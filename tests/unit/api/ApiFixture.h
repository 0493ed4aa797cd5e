#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "api/ApiTexts.h"
#include "api/VelmoraApi.h"
#include "core/TaskList.h"
#include "platform/fakes/FakeDevice.h"

namespace Velmora::Testing {

using Json = nlohmann::ordered_json;

// Records every call of one callback.
struct CallbackProbe {
  int calls = 0;
  ErrorCodes code = ErrorCodes::NO_ERROR;
  std::string text;

  ApiCallback Fn() {
    return [this](ErrorCodes c, const std::string& t) {
      ++calls;
      code = c;
      text = t;
    };
  }
};

// Reply bodies.
std::string Envelope(int statusCode, bool success, const std::vector<std::string>& messages = {},
                     const std::optional<Json>& data = std::nullopt);
// A successful list reply: rows_returned is the number of rows unless given.
std::string Rows(const std::string& member, const Json& rows, std::optional<int> rowsReturned = std::nullopt);
Json VehicleJson(int id, int driver, const std::string& plate = "");
Json ActivityJson(int id, Operations operation, const std::string& activityDate = "2024-03-12 08:00:00");
Json LoginJson(int sessionId, const std::string& access, int accessSeconds, const std::string& refresh,
               int refreshSeconds);

inline constexpr const char* kEmail = "ana@velmora.test";
inline constexpr const char* kPassword = "pw-never-logged";
inline constexpr const char* kAccessToken = "tok-access-1";
inline constexpr const char* kRefreshToken = "tok-refresh-1";
inline constexpr int kSessionId = 5;
inline constexpr int kUserId = 7;

class ApiTest : public ::testing::Test, protected Fakes::FakeDevice {
 protected:
  ApiTest();
  ~ApiTest() override;

  // Created on first use, so that a test can prepare the stores first.
  VelmoraApi& Api();
  void ResetApi() { _api.reset(); }

  std::string Url(const std::string& path) const { return "https://prod.test/api/v1/" + path; }
  // Each of these first lets the snapshot store's worker finish what waits
  // (a restore reads what the phone keeps before it asks).
  // Checks the oldest unanswered request and answers it.
  void Reply(const std::string& method, const std::string& path, int status, const std::string& body);
  // Fails the oldest pending request on the way there, with the HTTP
  // stack's English text for `kind`.
  void ReplyTransportFailure(const std::string& method, const std::string& path, Platform::TransportFailure kind);
  const Fakes::FakeHttpClient::Sent& Pending();
  static Json BodyOf(const Fakes::FakeHttpClient::Sent& sent);

  // Logs in with the constants above and answers users/me.
  void LogIn(int accessSeconds = 3600, int refreshSeconds = 86400);
  // Answers the four fetches of a synchronisation.
  void ReplySync(const Json& vehicles = Json::array(), const Json& activities = Json::array(),
                 const Json& sites = Json::array(), const Json& messages = Json::array());
  // Logs in and synchronises with one vehicle (id 4) assigned to the user.
  void LogInWithVehicle();

  // Answers the oldest pending token refresh as the real server
  // does: only its latest refresh token is taken, and each refresh hands out
  // a new pair ("tok-access-2", "tok-refresh-2", then -3 ...) and retires
  // the old one. A refused refresh is a 401 with a Spanish reason.
  void ReplyRefreshAsTheServer(int accessSeconds = 3600, int refreshSeconds = 86400);
  // The refresh token the server takes now, and how many it has handed out.
  std::string serverRefreshToken = kRefreshToken;
  int serverRefreshes = 0;

  TaskList tasks;
  ServerRoots roots{"https://prod.test/", "https://dev.test/"};

 private:
  std::unique_ptr<VelmoraApi> _api;
};

}  // namespace Velmora::Testing
