/*
 * Moves a driver to another vehicle through the client and checks the outcome on both sides: the
 * request log, and the vehicles and driver in the cache. A free vehicle is handed over and the old
 * one released, while one that has a driver is refused and nothing changes for the client.
 */
#include "ClientTest.h"
#include "TestSupport.h"

namespace Velmora::ClientTests {
namespace {

// A vehicle change moves drivers on the server: a server per test.
class VehicleTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    StartOwnServer();
  }

  // Waits for the change to end, including the reload of the vehicles that follows a successful
  // assignment.
  ApiResult Change(ClientRig& client, const Models::Vehicle& vehicle) {
    return client.Run([&](ApiCallback done) { client.Api().ChangeVehicle(vehicle, std::move(done)); });
  }
};

TEST_F(VehicleTest, ChangingToTheFreeVehicleMovesTheDriverAndFreesTheOldOne) {
  auto client = NewClient();
  ASSERT_NO_FATAL_FAILURE(LogInAndSync(*client));
  auto& api = client->Api();
  const auto free = VehicleByPlate(api, kFreePlate);
  ASSERT_NE(free, nullptr);

  const std::size_t mark = LogMark();
  const ApiResult result = Change(*client, *free);
  ASSERT_TRUE(result.Ok()) << result.Describe() << "\n" << client->Log().All();
  // Only the vehicles are read again, not the whole set. That one reload must be enough to update
  // currentVehicle and the old vehicle's driver, which are checked next without a further
  // synchronisation.
  EXPECT_EQ(LogSince(mark), "POST /api/v1/vehicles/" + std::to_string(free->id) + "/assign 200\nGET /api/v1/vehicles 200\n");

  ASSERT_NE(api.currentVehicle, nullptr);
  EXPECT_EQ(api.currentVehicle->plate, kFreePlate);
  EXPECT_EQ(api.currentVehicle->driver, api.connectedUser->id);
  const auto old = VehicleByPlate(api, kDriver1Plate);
  ASSERT_NE(old, nullptr);
  EXPECT_LE(old->driver, 0);

  // A registration now goes with the new vehicle.
  const ApiResult sale = client->Run([&](ApiCallback done) {
    // The call takes no vehicle, so the one recorded shows which vehicle the registration was tied
    // to.
    api.RegisterOperation(Operations::SALE, "", 1, *Decimal::Parse("18.50"), 1, 1, std::move(done));
  });
  ASSERT_TRUE(sale.Ok()) << sale.Describe();
  EXPECT_EQ(api.Activities.front()->vehicle, free->id);
}

TEST_F(VehicleTest, AVehicleWithAnotherDriverIsRefusedWithTheServersReason) {
  auto client = NewClient();
  ASSERT_NO_FATAL_FAILURE(LogInAndSync(*client));
  auto& api = client->Api();
  const auto taken = VehicleByPlate(api, kDriver2Plate);
  ASSERT_NE(taken, nullptr);

  const ApiResult result = Change(*client, *taken);
  EXPECT_EQ(result.code, ErrorCodes::MALFORMED_REQUEST) << result.Describe();
  // The server's message is passed on as it came, with a line break after it.
  EXPECT_EQ(result.text, "El vehículo está asignado a otro conductor\n");
  ASSERT_NE(api.currentVehicle, nullptr);
  // After a refusal the client must still hold the vehicle it had before.
  EXPECT_EQ(api.currentVehicle->plate, kDriver1Plate);
}

}  // namespace
}  // namespace Velmora::ClientTests
