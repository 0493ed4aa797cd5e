#include <functional>
#include <regex>
#include <set>

#include "ApiFixture.h"
#include "api/IdempotencyKey.h"

namespace Velmora::Testing {
namespace {

constexpr const char* kKey = "Idempotency-Key";

// Every change carries a key of its own, kept for the repeats of the same
// operation, so that a server that already carried out an attempt whose
// answer was lost answers the repeat instead of doing the change twice.
class ApiIdempotencyTest : public ApiTest {
 protected:
  // The operations that change data, each started once with a callback.
  struct Change {
    const char* name;
    const char* method;
    const char* path;
    std::function<void(ApiCallback)> start;
  };

  // The closures copy sale and vehicle because those locals are gone by the time start runs; the
  // captured this limits their use to the life of the fixture. The ids come back in the expected
  // paths, 12 in activities/12 and 4 in vehicles/4/assign.
  std::vector<Change> Changes() {
    Models::Activity sale;
    sale.id = 12;
    sale.operation = static_cast<int>(Operations::SALE);
    Models::Vehicle vehicle;
    vehicle.id = 4;
    return {
        {"register", "POST", "activities",
         [this](ApiCallback cb) {
           Api().RegisterOperation(Operations::SALE, "envase roto", 2, *Decimal::Parse("18.50"), 3, 1, cb);
         }},
        {"update", "POST", "activities",
         [this, sale](ApiCallback cb) { Api().UpdateOperation(sale, "x", 1, Decimal(), 1, 0, cb); }},
        {"delete", "DELETE", "activities/12", [this, sale](ApiCallback cb) { Api().DeleteOperation(sale, cb); }},
        {"change vehicle", "POST", "vehicles/4/assign",
         [this, vehicle](ApiCallback cb) { Api().ChangeVehicle(vehicle, cb); }},
        {"confirm read", "POST", "messages", [this](ApiCallback cb) { Api().ConfirmReadMessage(30, cb); }},
        {"new message", "POST", "messages", [this](ApiCallback cb) { Api().NewMessage("hola", 8, cb); }},
    };
  }

  // Answers everything still pending with a refusal, so that nothing waits.
  void RefuseAllPending() {
    while (http.PendingCount() > 0) http.Respond(http.OldestPending(), 400, Envelope(400, false, {"no"}));
  }
};

TEST_F(ApiIdempotencyTest, EveryChangeCarriesAKeyOfItsOwnAndNoFetchDoes) {
  LogInWithVehicle();
  const auto& login = http.SentAt(0);
  ASSERT_EQ(login.request.url, Url("sessions"));
  std::set<std::string> keys = {login.Header(kKey)};
  // Index 0 is the login, which does carry a key, so the check for requests without one begins at
  // 1.
  for (std::size_t i = 1; i < http.SentCount(); ++i) {
    EXPECT_FALSE(http.SentAt(i).HasHeader(kKey)) << http.SentAt(i).request.url;  // users/me and the lists
  }

  for (const auto& change : Changes()) {
    SCOPED_TRACE(change.name);
    change.start({});
    EXPECT_EQ(Pending().request.method, change.method);
    EXPECT_EQ(Pending().request.url, Url(change.path));
    // A set drops duplicates, so a key used twice leaves it one short at the size check below.
    keys.insert(Pending().Header(kKey));
    RefuseAllPending();
  }

  files.Write("photo_1.jpg", "jpeg");
  Api().UploadAttachment(57, "0;photo_1.jpg", {});
  EXPECT_EQ(Pending().request.url, Url("activities/57/attachment"));
  keys.insert(Pending().Header(kKey));
  RefuseAllPending();
  tasks.Step(1.0);

  clock.Advance(3601);  // the access token expires: a refresh
  Api().GetSites({});
  // The 401 makes the api send a PATCH for new tokens before it repeats the fetch; only the key of
  // that PATCH is collected here.
  Reply("GET", "sites", 401, Envelope(401, false, {"Accesstoken expirado"}));
  EXPECT_EQ(Pending().request.method, "PATCH");
  keys.insert(Pending().Header(kKey));
  ReplyRefreshAsTheServer();
  RefuseAllPending();

  Api().CloseSession({});
  EXPECT_EQ(Pending().request.method, "DELETE");
  keys.insert(Pending().Header(kKey));
  RefuseAllPending();

  // With the six entries of Changes this expects ten distinct keys.
  EXPECT_EQ(keys.size(), Changes().size() + 4) << "login, upload, refresh and close have their own";
  // Matches a lower-case version 4 UUID: the third group starts with 4 and the fourth with 8, 9, a
  // or b. regex_match has to cover the whole key, so extra characters fail too.
  const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  for (const auto& key : keys) EXPECT_TRUE(std::regex_match(key, uuid)) << key;
}

TEST_F(ApiIdempotencyTest, TheRepeatAfterATokenRefreshOrCheckKeepsTheKey) {
  struct Rejection {
    const char* name;
    double advance;         // seconds after the login
    const char* message;    // the first message of the 401
  } rejections[] = {
      {"expired: refreshed first", 3601, "Accesstoken expirado"},
      {"valid here: the user is checked first", 0, "Invalid accesstoken"},
  };
  for (const auto& rejection : rejections) {
    for (const auto& change : Changes()) {
      SCOPED_TRACE(std::string(rejection.name) + ", " + change.name);
      // An earlier round may have moved the clock by 3601 seconds and rotated the refresh token,
      // so both go back before the new login.
      clock.SetNow(DateTime::FromParts(2024, 3, 12, 9, 0, 0));
      serverRefreshToken = kRefreshToken;
      serverRefreshes = 0;
      LogInWithVehicle();
      clock.Advance(rejection.advance);
      CallbackProbe probe;
      change.start(probe.Fn());
      // Key and body are copied as strings, because after the rejection Pending() stands for
      // another request.
      const std::string key = Pending().Header(kKey);
      const std::string body = Pending().request.body;
      http.Respond(http.OldestPending(), 401, Envelope(401, false, {rejection.message}));
      if (rejection.advance > 0) {
        EXPECT_NE(Pending().Header(kKey), key) << "the refresh is an operation of its own";
        ReplyRefreshAsTheServer();
      } else {
        Reply("GET", "users/me", 200, Rows("users", Json::array({{{"id", kUserId}}})));
      }
      ASSERT_GT(http.PendingCount(), 0u);
      EXPECT_EQ(Pending().request.url, Url(change.path));
      EXPECT_EQ(Pending().request.body, body);
      EXPECT_EQ(Pending().Header(kKey), key);
      RefuseAllPending();
      // The rejected first attempt must not reach the caller; only the final refusal of the repeat
      // does.
      EXPECT_EQ(probe.calls, 1);
    }
  }
}

// The driver's retry of a change that did not go through may find it done
// on the server: it goes with the same key. A change the driver altered is
// another one, and so is one saved again after it went through.
TEST_F(ApiIdempotencyTest, ARetryOfAFailedChangeKeepsItsKeyAndAnyOtherChangeGetsANewOne) {
  LogInWithVehicle();
  auto beginDay = [this](const std::string& payload) {
    Api().RegisterOperation(Operations::BEGIN_DAY, payload, 0, Decimal(), 0, 0, {});
    return Pending().Header(kKey);
  };
  const std::string first = beginDay("1;0;0;0;0;0;0;S2");
  http.FailTransport(http.OldestPending(), "Operation timed out");
  EXPECT_EQ(beginDay("1;0;0;0;0;0;0;S2"), first);
  RefuseAllPending();
  EXPECT_EQ(beginDay("1;0;0;0;0;0;0;S2"), first);  // refused: still the same change
  RefuseAllPending();
  const std::string changed = beginDay("2;0;0;0;0;0;0;S2");
  EXPECT_NE(changed, first);
  RefuseAllPending();
  EXPECT_NE(beginDay("1;0;0;0;0;0;0;S2"), first);  // the altered one failed last
  RefuseAllPending();

  Models::Activity sale;
  sale.id = 12;
  sale.operation = static_cast<int>(Operations::SALE);
  Api().DeleteOperation(sale, {});
  const std::string deletion = Pending().Header(kKey);
  Reply("DELETE", "activities/12", 200, Envelope(200, true, {"12;Actividad eliminada"}));
  http.Flush();
  Api().DeleteOperation(sale, {});
  EXPECT_NE(Pending().Header(kKey), deletion);  // it went through: another deletion
  RefuseAllPending();

  // A failed change followed by another that goes through: the same body
  // later is a change of its own.
  const std::string monday = beginDay("3;0;0;0;0;0;0;S2");
  http.FailTransport(http.OldestPending(), "Operation timed out");
  Api().DeleteOperation(sale, {});
  Reply("DELETE", "activities/12", 200, Envelope(200, true, {"12;Actividad eliminada"}));
  http.Flush();
  EXPECT_NE(beginDay("3;0;0;0;0;0;0;S2"), monday);
  EXPECT_NE(NewIdempotencyKey(), NewIdempotencyKey());
}

}  // namespace
}  // namespace Velmora::Testing
