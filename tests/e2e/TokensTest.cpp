// Tokens the server stops taking: at start-up and in the middle of the day,
// the session goes on after one refresh, without the login screen.

#include <regex>

#include "E2eTest.h"
#include "harness/LoopbackHttp.h"

namespace Velmora::E2e {
namespace {

class Tokens : public E2eTest {
 protected:
  // The request lines of the server's log that match a pattern.
  std::vector<std::string> Lines(const std::string& pattern) {
    std::vector<std::string> found;
    const std::string log = server->Log();
    const std::regex wanted(pattern);
    std::size_t at = 0;
    while (at < log.size()) {
      std::size_t end = log.find('\n', at);
      if (end == std::string::npos) end = log.size();
      const std::string line = log.substr(at, end - at);
      if (std::regex_search(line, wanted)) found.push_back(line);
      at = end + 1;
    }
    return found;
  }
};

TEST_F(Tokens, AStoredTokenTheServerRejectsAtStartUpIsRefreshedAndTheDayGoesOn) {
  StartServer({"--faults"});
  StartApp();
  LogIn();
  ASSERT_EQ(QuitApp(), 0);

  // The device still holds an access token valid for an hour; the server
  // has let it go. The refresh token is still good.
  ASSERT_EQ(PostJson(server->Root(), "_faults/expire-tokens", "{}"), 200);
  StartApp();
  ExpectOk(app->WaitFor("DashboardForm", true, 30));
  ExpectOk(app->WaitFor("Loading", false));
  EXPECT_FALSE(app->Active("LoginForm"));
  EXPECT_FALSE(app->Active("Dialog")) << app->Text("Dialog/Message");
  EXPECT_EQ(app->Text("DashboardForm/DriverLabel"), "Lucía Martín");

  EXPECT_EQ(Lines("^POST /api/v1/sessions ").size(), 1u) << server->Log();
  const auto refreshes = Lines("^PATCH /api/v1/sessions/[0-9]+ ");
  ASSERT_EQ(refreshes.size(), 1u) << server->Log();
  EXPECT_NE(refreshes[0].find(" 200"), std::string::npos) << refreshes[0];
  EXPECT_EQ(Lines("^GET /api/v1/users/me 401").size(), 1u) << server->Log();
  // Both starts synchronised: the second's lists, unchanged, from the phone.
  EXPECT_EQ(Lines("^GET /api/v1/messages 200").size(), 1u) << server->Log();
  EXPECT_EQ(Lines("^GET /api/v1/messages 304").size(), 1u) << server->Log();
}

}  // namespace
}  // namespace Velmora::E2e
