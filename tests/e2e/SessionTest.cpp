// The session across restarts: restored from the key store without the login
// screen, and gone after closing it.

#include <chrono>
#include <thread>

#include "E2eTest.h"

namespace Velmora::E2e {
namespace {

class Session : public E2eTest {
 protected:
  // Watches start-up until `target` is shown; false when the login screen
  // showed on the way (or the target never came).
  bool ReachesWithoutLogin(const std::string& target) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      if (app->Active("LoginForm")) return false;
      if (app->Active(target)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
};

TEST_F(Session, RestartRestoresTheSessionWithoutTheLoginScreen) {
  StartServer();
  StartApp();
  LogIn();
  ASSERT_EQ(QuitApp(), 0);

  StartApp();
  // Nothing is known before the first frame; the first answer comes after it.
  ExpectOk(app->Wait(0));
  EXPECT_TRUE(ReachesWithoutLogin("DashboardForm")) << AppLog();
  ExpectOk(app->WaitFor("Loading", false));
  EXPECT_EQ(app->Text("DashboardForm/DriverLabel"), "Lucía Martín");
  // Logged in once; the second start used the stored session.
  EXPECT_EQ(CountOf(server->Log(), "POST /api/v1/sessions"), 1) << server->Log();
}

TEST_F(Session, ClosingTheSessionEndsOnTheLoginScreenForGood) {
  StartServer();
  StartApp();
  LogIn();
  ExpectOk(app->WaitFor("Menus/MenuBtn", true));
  ExpectOk(app->WaitFor("Loading", false));
  // The dashboard's entrance is over before the menu opens.
  ExpectOk(app->Wait(0.7));
  ExpectOk(app->Tap("Menus/MenuBtn"));
  ExpectOk(app->WaitFor("Menus/MenuOption_closesession", true));
  ExpectOk(app->Tap("Menus/MenuOption_closesession"));
  ExpectOk(app->WaitFor("LoginForm", true));
  ExpectOk(app->WaitFor("DashboardForm", false));
  EXPECT_NE(server->Log().find("DELETE /api/v1/sessions/"), std::string::npos) << server->Log();
  ASSERT_EQ(QuitApp(), 0);

  StartApp();
  ExpectOk(app->WaitFor("LoginForm", true));
  EXPECT_FALSE(app->Active("DashboardForm"));
  // The last user name is still offered.
  EXPECT_EQ(app->Text("LoginForm/LoginInput"), kDriver);
}

}  // namespace
}  // namespace Velmora::E2e
