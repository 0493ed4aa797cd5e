/*
 * Moves a driver between vehicles through the assign endpoint and reads the list again after each
 * step. The test is one chain: the first move frees the old vehicle, and the last step relies on
 * that to move back.
 */
#include "DemoServerTest.h"

namespace {

using VehiclesTest = DemoServerTest;

TEST_F(VehiclesTest, ADriverMovesToAFreeVehicleAndLeavesTheOldOneFree) {
  const auto token = Login(kDriver1).access;
  const auto driver = UserId(token);
  std::int64_t mine = 0, free = 0, taken = 0;
  for (const auto& v : Rows("vehicles", "vehicles", token)) {
    // Driver 0 marks a free vehicle. The ids start at 0, so the check below fails unless all three
    // kinds were found.
    if (v["driver"] == driver) mine = v["id"];
    else if (v["driver"] == 0) free = v["id"];
    else taken = v["id"];
  }
  ASSERT_TRUE(mine && free && taken);

  const auto reply = api->Post(ApiClient::Api("vehicles/" + std::to_string(free) + "/assign"), std::string(), token);
  ASSERT_EQ(reply.status, 200) << reply.body;
  ASSERT_TRUE(reply.IsEnvelope());
  EXPECT_EQ(reply.json["data"]["rows_returned"], 1);
  EXPECT_EQ(reply.json["data"]["vehicles"][0]["id"], free);
  EXPECT_EQ(reply.json["data"]["vehicles"][0]["driver"], driver);
  EXPECT_EQ(reply.json["data"]["vehicles"][0]["driverName"], "Lucía Martín");
  EXPECT_EQ(Vehicle(token, free)["driver"], driver);
  EXPECT_EQ(Vehicle(token, mine)["driver"], 0);
  EXPECT_EQ(Vehicle(token, mine)["driverName"], "");

  // A registration now goes to the new vehicle.
  const auto sale = Register(token, NewActivity(kSale, 1, 18.5, 1, 1));
  EXPECT_EQ(FindActivity(token, sale)["vehicle"], free);

  const auto refused = api->Post(ApiClient::Api("vehicles/" + std::to_string(taken) + "/assign"), std::string(), token);
  EXPECT_EQ(refused.status, 409);
  EXPECT_TRUE(refused.IsEnvelope());
  EXPECT_EQ(refused.json["success"], false);
  // A refused move changes neither side: the other driver keeps the vehicle and this one stays
  // where he was.
  EXPECT_NE(Vehicle(token, taken)["driver"], driver);
  EXPECT_EQ(Vehicle(token, free)["driver"], driver);

  EXPECT_EQ(api->Post(ApiClient::Api("vehicles/999/assign"), std::string(), token).status, 404);
  // Assigning the vehicle the driver already has succeeds again and is no conflict.
  EXPECT_EQ(api->Post(ApiClient::Api("vehicles/" + std::to_string(free) + "/assign"), std::string(), token).status,
            200);
  // Possible only because the first move freed this vehicle; going back frees the other in turn.
  EXPECT_EQ(api->Post(ApiClient::Api("vehicles/" + std::to_string(mine) + "/assign"), std::string(), token).status,
            200);
  EXPECT_EQ(Vehicle(token, free)["driver"], 0);
}

}  // namespace
