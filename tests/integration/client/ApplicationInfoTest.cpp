/*
 * Checks that a client which has not logged in learns the server's version, download address and
 * maintenance notice. Each case starts a server with its own options and a new client, makes the
 * one call and compares what the client stored. A failed ASSERT ends the whole test, so the
 * remaining cases do not run.
 */
#include "ClientTest.h"

namespace Velmora::ClientTests {
namespace {

// Each case needs a server started with its own options.
class ApplicationInfoTest : public ClientTest {};

TEST_F(ApplicationInfoTest, TheServersVersionAndMaintenanceNoticeReachTheClientBeforeAnyLogin) {
  struct Case {
    std::vector<std::string> options;
    std::string version;
    bool maintenance;
    std::string notice;
  };
  const Case cases[] = {
      {{}, VELMORA_VERSION_TEXT, false, ""},
      {{"--app-version", "7.3.1-beta"}, "7.3.1-beta", false, ""},
      {{"--maintenance", "Parada técnica hasta las 14:00"}, VELMORA_VERSION_TEXT, true,
       "Parada técnica hasta las 14:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version + " " + c.notice);
    StartOwnServer(c.options);
    auto client = NewClient();
    // An empty Authorization header shows that the request goes out without a session.
    ASSERT_EQ(client->Http().DefaultHeader("Authorization"), "");
    const ApiResult result = client->Run([&](ApiCallback done) { client->Api().GetApplicationInfo(std::move(done)); });
    ASSERT_TRUE(result.Ok()) << result.Describe() << "\n" << client->Log().All();
    const auto& info = client->Api().application;
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->latestVersionName, c.version);
    // The server gives one version as both the latest and the minimum, also when it is set by
    // option.
    EXPECT_EQ(info->minimumVersionName, c.version);
    // Root() already ends in a slash. For "7.3.1-beta" the path after it is
    // files/apk/velmora-7.3.1-beta.apk.
    EXPECT_EQ(info->apkUrl, Root() + "files/apk/velmora-" + c.version + ".apk");
    EXPECT_EQ(info->maintenance, c.maintenance);
    EXPECT_EQ(info->maintenanceMessage, c.notice);
  }
}

}  // namespace
}  // namespace Velmora::ClientTests
