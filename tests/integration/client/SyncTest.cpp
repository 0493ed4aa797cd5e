/*
 * Checks what a synchronisation leaves in the client, in memory and then on disk. The tests share
 * one suite server, which works because they log in and read but register nothing. The first test
 * gives each of two drivers a new client and compares the cache with the demo data; the second
 * drops a synchronised client and starts another from the stored snapshot. Log marks show which
 * requests each step made.
 */
#include "ClientTest.h"
#include "TestSupport.h"

namespace Velmora::ClientTests {
namespace {

class SyncTest : public ClientTest {
 protected:
  static void SetUpTestSuite() { StartSuiteServer(); }
  static void TearDownTestSuite() { StopSuiteServer(); }
};

TEST_F(SyncTest, AFullSynchronisationFillsTheCacheAndTheDriversDay) {
  struct Case {
    const char* email;
    const char* plate;
    DriverState state;
  };
  // Driver 1 has a day open today; driver 2 closed theirs yesterday.
  const Case cases[] = {{kDriver1, kDriver1Plate, DriverState::DAY_ACTIVE},
                        {kDriver2, kDriver2Plate, DriverState::READY_TO_OPEN}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.email);
    auto client = NewClient();
    ASSERT_TRUE(LogIn(*client, c.email).Ok());
    const std::size_t mark = LogMark();
    const ApiResult sync = Sync(*client);
    ASSERT_TRUE(sync.Ok()) << sync.Describe() << "\n" << client->Log().All();
    // Each list comes back in full; a 304 here would mean the client had asked about a copy it
    // already held.
    EXPECT_EQ(LogSince(mark),
              "GET /api/v1/vehicles 200\nGET /api/v1/activities 200\nGET /api/v1/sites 200\nGET /api/v1/messages 200\n");

    auto& api = client->Api();
    const int me = api.connectedUser->id;
    EXPECT_EQ(api.Vehicles.size(), 4u);
    ASSERT_NE(api.currentVehicle, nullptr);
    EXPECT_EQ(api.currentVehicle->plate, c.plate);
    EXPECT_EQ(api.currentVehicle->driver, me);
    // This compares pointers: the current vehicle must be the very object in the cached list, not
    // a copy that could drift from it.
    EXPECT_EQ(api.GetLocalVehicle(api.currentVehicle->id), api.currentVehicle);
    auto free = VehicleByPlate(api, kFreePlate);
    ASSERT_NE(free, nullptr);
    // A vehicle without a driver has zero or a negative number here, so the check accepts both.
    EXPECT_LE(free->driver, 0);

    ASSERT_FALSE(api.Activities.empty());
    for (std::size_t i = 0; i < api.Activities.size(); ++i) {
      EXPECT_EQ(api.Activities[i]->driver, me);
      if (i > 0) {
        // The dates are text that starts with the year, so comparing them as text compares them in
        // time. Equal times are allowed.
        EXPECT_GE(api.Activities[i - 1]->activityDate, api.Activities[i]->activityDate);
      }
    }
    EXPECT_EQ(api.currentDriverState, c.state);
    if (c.state == DriverState::DAY_ACTIVE) {
      ASSERT_NE(api.currentDayOpen, nullptr);
      EXPECT_EQ(api.currentDayOpen->operation, static_cast<int>(Operations::BEGIN_DAY));
      EXPECT_EQ(api.currentDayOpen->activityDate.substr(0, 10), FormatDate(client->Clock().Now(), DateFormat::IsoDate));
    } else {
      EXPECT_EQ(api.currentDayOpen, nullptr);
      // A closed day leaves the vehicle empty.
      EXPECT_EQ(api.currentVehicle->Available(1), 0);
    }

    ASSERT_EQ(api.Sites.size(), 3u);
    EXPECT_EQ(api.GetSiteIdByName("Depósito Central Paterna"), 1);
    EXPECT_EQ(api.GetSiteNameById(2), "Almacén Norte Castellón");
    EXPECT_FALSE(api.Messages.empty());
    for (const auto& message : api.Messages) EXPECT_TRUE(message->createdBy == me || message->recipient == me);
  }
}

// The client with the Qt adapters: what a synchronisation keeps on disk is
// what the app opens on when it starts again without the server.
TEST_F(SyncTest, TheNextStartOpensOnTheLastSynchronisationWithoutTheServer) {
  std::size_t activities = 0;
  std::string plate;
  DriverState state = DriverState::OTHER;
  {
    // The block destroys the first client before the second starts, so what the second one knows
    // can only come from storage. The expected values live outside it for that reason.
    auto client = NewClient();
    LogInAndSync(*client);
    activities = client->Api().Activities.size();
    plate = client->Api().currentVehicle->plate;
    state = client->Api().currentDriverState;
  }
  // Taken after the first client is gone, so its login and synchronisation do not count against
  // the second.
  const std::size_t mark = LogMark();
  auto client = NewClient();
  const ApiResult open = client->Run([&](ApiCallback done) { client->Api().OpenSnapshot(std::move(done)); });
  ASSERT_TRUE(open.Ok()) << open.Describe() << "\n" << client->Log().All();
  auto& api = client->Api();
  EXPECT_TRUE(api.IsOffline());
  EXPECT_EQ(api.connectedUser->email, kDriver1);
  EXPECT_EQ(api.Activities.size(), activities);
  EXPECT_EQ(api.currentVehicle->plate, plate);
  EXPECT_EQ(api.currentDriverState, state);
  EXPECT_EQ(LogSince(mark), "") << "nothing asked of the server";
}

}  // namespace
}  // namespace Velmora::ClientTests
