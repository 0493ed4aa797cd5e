// A device whose key store cannot be reached keeps the session for this run
// only: the driver is told once, after a successful login.

#include "ui/AppFixture.h"
#include "ui/shell/DialogUI.h"
#include "ui/shell/KeyStoreNotice.h"

namespace Velmora {
namespace {

// Adds a login helper that can be called several times in one run, which the told-once rule needs
// in order to be tested.
class KeyStoreNoticeTest : public Testing::AppFixture {
 protected:
  void StartOnLoginScreen() {
    Build();
    Run(1.1);
    // Start-up waits for the application information; the login form appears only once this reply
    // is in.
    http.RespondNext(200, ApplicationReply("1.0.0"));
    Run(1.5);
    // A failed ASSERT here leaves only this helper, and the calling test carries on.
    ASSERT_TRUE(Shown("LoginForm"));
    http.Route("GET", "/api/v1/users/me", 200, UserReply());
    RouteEmptySync();
  }
  // Takes the status so that one test can have a login refused first and accepted later.
  void LogIn(int status = 201) {
    http.Route("POST", "/api/v1/sessions", status,
               status == 201 ? LoginReply() : Refusal(status, "Credenciales incorrectas"), 1);
    manager().Login("conductor1@demo.velmora.es", "velmora-demo");
    http.Flush();
    Run(2.0);
  }
  DialogUI& dialog() { return *manager().Dialog; }
};

TEST_F(KeyStoreNoticeTest, UnreachableKeyStoreIsToldOnceAfterASuccessfulLogin) {
  // Has to be set before the application is built, so that it starts with the store already out of
  // reach.
  secure.available = false;
  StartOnLoginScreen();
  EXPECT_FALSE(Shown("Dialog")) << "nothing before the driver logs in";

  LogIn(401);
  ASSERT_TRUE(Shown("Dialog"));
  // The refusal must neither show the notice nor use it up, since the next login still has to show
  // it.
  EXPECT_NE(dialog().Message->Text(), KeyStoreNotice::kMessage) << "a refused login shows only its refusal";
  dialog().OkBtnClick();
  Run(1.0);

  LogIn();
  EXPECT_TRUE(Shown("DashboardForm"));
  ASSERT_TRUE(Shown("Dialog"));
  EXPECT_EQ(dialog().Title->Text(), "Iniciar sesión");
  EXPECT_EQ(dialog().Message->Text(),
            "No se ha podido acceder al almacén de claves del sistema. La sesión solo se mantendrá mientras la "
            "aplicación esté abierta.");
  dialog().OkBtnClick();
  Run(1.0);
  EXPECT_FALSE(Shown("Dialog"));

  // A second login in the same run says nothing more.
  http.Route("DELETE", "/api/v1/sessions/4", 204, "");
  // Closing the session brings the login form back within the same run, so the notice's told-once
  // state is kept.
  manager().CloseSession();
  http.Flush();
  Run(1.0);
  ASSERT_TRUE(Shown("LoginForm"));
  LogIn();
  EXPECT_TRUE(Shown("DashboardForm"));
  EXPECT_FALSE(Shown("Dialog"));
}

TEST_F(KeyStoreNoticeTest, AReachableKeyStoreSaysNothing) {
  StartOnLoginScreen();
  LogIn();
  EXPECT_TRUE(Shown("DashboardForm"));
  EXPECT_FALSE(Shown("Dialog"));
}

}  // namespace
}  // namespace Velmora
