// The big seed: the demo company with a long-serving first driver, the
// replies the measurements need.

#include "DemoServerTest.h"

namespace {

class BigSeedTest : public DemoServerTest {
 protected:
  void SetUp() override { Start({"--seed", "big"}); }
};

TEST_F(BigSeedTest, TheFirstDriverHasALongHistoryABigOpenDayAndManyMessages) {
  const std::string token = Login(kDriver1).access;
  const Json activities = Rows("activities", "activities", token);
  ASSERT_GE(activities.size(), 11000u);
  // Newest first, and today's open day is the newest begin of day with the
  // 1 000 added to the demo's own.
  for (std::size_t i = 1; i < activities.size(); ++i) {
    ASSERT_GE(activities[i - 1]["activityDate"].get<std::string>(), activities[i]["activityDate"].get<std::string>())
        << i;
  }
  std::size_t today = 0;
  while (today < activities.size() && activities[today]["operation"] != kBeginDay) ++today;
  ASSERT_LT(today, activities.size());
  EXPECT_GE(today, 1000u);
  EXPECT_LT(today, 1100u);
  const std::string now = activities[0]["activityDate"].get<std::string>().substr(0, 10);
  EXPECT_EQ(activities[today]["activityDate"].get<std::string>().substr(0, 10), now);
  EXPECT_EQ(activities[today + 1]["operation"], kEndDay) << "the day before is closed";

  EXPECT_GE(Rows("messages", "messages", token).size(), 5000u);
  // The second driver keeps the small demo history.
  EXPECT_LT(Rows("activities", "activities", Login(kDriver2).access).size(), 100u);
}

// Other sizes for other measurements: the counts of the command line.
class SizedBigSeedTest : public DemoServerTest {
 protected:
  void SetUp() override { Start({"--seed", "big", "--big-past", "120", "--big-today", "30", "--big-messages", "7"}); }
};

TEST_F(SizedBigSeedTest, TheCountsOfTheCommandLineAreTheDriversHistory) {
  const std::string token = Login(kDriver1).access;
  const Json activities = Rows("activities", "activities", token);
  std::size_t today = 0;
  while (today < activities.size() && activities[today]["operation"] != kBeginDay) ++today;
  // Today's 30 on the demo's own open day, 120 in closed days before the
  // demo's two.
  EXPECT_GE(today, 30u);
  EXPECT_LT(today, 40u);
  const std::size_t demoOnly = Rows("activities", "activities", Login(kDriver2).access).size();
  EXPECT_GE(activities.size(), 150u);
  EXPECT_LT(activities.size(), 150u + demoOnly + 20);
  EXPECT_GE(Rows("messages", "messages", token).size(), 7u);
  EXPECT_LT(Rows("messages", "messages", token).size(), 100u);
}

}  // namespace
