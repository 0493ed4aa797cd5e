// Starting on the development server (the app's --development) stores the
// mode as the login screen's switch does, before the first request.

#include "api/StorageKeys.h"
#include "ui/AppFixture.h"

namespace Velmora {
namespace {

class StartServerTest : public Testing::AppFixture {
 protected:
  // Builds the application directly so that the start mode can be passed in. The 1.1 s run passes
  // the welcome at one second, when the first request goes out.
  void Start(StartServer server) {
    app = std::make_unique<Application>(runtime, services, ServerRoots{"https://prod.test/", "https://dev.test/"},
                                        server);
    Run(1.1);
  }
};

TEST_F(StartServerTest, DevelopmentIsStoredAndUsedFromTheFirstRequest) {
  // Stores the opposite mode first, so that the 0 read back below can only come from the start
  // option. The default of -1 tells an absent key from a stored 0.
  settings.SetInt(StorageKeys::kServerProductionMode, 1);
  Start(StartServer::Development);
  EXPECT_FALSE(api().ServerModeProduction);
  EXPECT_EQ(settings.GetInt(StorageKeys::kServerProductionMode, -1), 0);
  EXPECT_GE(settings.flushCount, 1) << "saved at once, as a switch on the login screen would be";
  ASSERT_EQ(http.SentCount(), 1u);
  EXPECT_EQ(http.SentAt(0).request.url, "https://dev.test/api/v1/application");
  EXPECT_TRUE(Shown("DevelopmentServerLabel"));
}

TEST_F(StartServerTest, OtherwiseTheStoredModeHolds) {
  for (int stored : {0, 1}) {
    // Each pass needs a fresh application, so the previous one is taken down by hand; on the first
    // pass nothing has been started yet.
    TearDown();
    settings.SetInt(StorageKeys::kServerProductionMode, stored);
    Start(StartServer::Stored);
    EXPECT_EQ(api().ServerModeProduction, stored == 1);
    EXPECT_EQ(settings.GetInt(StorageKeys::kServerProductionMode, -1), stored);
  }
}

}  // namespace
}  // namespace Velmora
