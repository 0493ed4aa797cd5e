// The login screen against the devserver's demo drivers.

#include "E2eTest.h"

namespace Velmora::E2e {
namespace {

class Login : public E2eTest {};

TEST_F(Login, WrongPasswordShowsTheServersRefusal) {
  StartServer();
  StartApp();
  ExpectOk(app->WaitFor("LoginForm", true));
  ExpectOk(app->Type("LoginForm/LoginInput", "Conductor1@Demo.Velmora.es"));
  ExpectOk(app->Type("LoginForm/PasswordInput", "no-es-esta"));
  ExpectOk(app->Tap("LoginForm/SaveBtn"));
  ExpectOk(app->WaitFor("Dialog/Message", true));
  EXPECT_EQ(app->Text("Dialog/Title"), "Iniciar sesión");
  EXPECT_EQ(app->Text("Dialog/Message"),
            "No se ha podido iniciar sesión, revise su correo y contraseña e inténtelo de nuevo\n\n"
            "Correo electrónico o contraseña incorrectos");
  EXPECT_TRUE(app->Active("Dialog/OkBtn"));
  EXPECT_FALSE(app->Active("DashboardForm"));

  ExpectOk(app->Tap("Dialog/OkBtn"));
  ExpectOk(app->WaitFor("Dialog", false));
  // The login screen again, with what was typed (the user name in lower case).
  EXPECT_TRUE(app->Active("LoginForm"));
  EXPECT_EQ(app->Text("LoginForm/LoginInput"), "conductor1@demo.velmora.es");
  EXPECT_EQ(app->Text("LoginForm/PasswordInput"), "no-es-esta");
}

// Without a window system no browser opens: the driver reads where to go.
TEST_F(Login, WithoutABrowserTheRecoveryPageIsNamed) {
  StartServer();
  StartApp();
  ExpectOk(app->WaitFor("LoginForm", true));
  ExpectOk(app->Wait(1.0));  // past the login screen's entrance
  ExpectOk(app->Tap("LoginForm/RecoverPwdBtn"));
  ExpectOk(app->WaitFor("Dialog/Message", true));
  EXPECT_EQ(app->Text("Dialog/Title"), "Recuperar contraseña");
  EXPECT_EQ(app->Text("Dialog/Message"), "No se ha podido abrir el navegador. Visite " + server->Root() +
                                             "reset_pass_form.php?sl=es para recuperar su contraseña.");
  ExpectOk(app->Tap("Dialog/OkBtn"));
  ExpectOk(app->WaitFor("Dialog", false));
  EXPECT_TRUE(app->Active("LoginForm"));
  EXPECT_EQ(QuitApp(), 0);
}

TEST_F(Login, DemoDriverReachesTheDashboard) {
  StartServer();
  StartApp();
  LogIn();
  // The login screen shrinks away while the dashboard comes in.
  ExpectOk(app->WaitFor("LoginForm", false));
  EXPECT_FALSE(app->Active("Dialog"));
  ExpectOk(app->WaitFor("Loading", false));
  // The menu bar comes with a screen that has a header.
  ExpectOk(app->WaitFor("Menus/MenuBtn", true));
  const std::string log = server->Log();
  for (const char* fetch : {"/api/v1/vehicles", "/api/v1/activities", "/api/v1/sites", "/api/v1/messages"}) {
    EXPECT_NE(log.find(std::string("GET ") + fetch), std::string::npos) << fetch << "\n" << log;
  }
  EXPECT_EQ(QuitApp(), 0);
}

}  // namespace
}  // namespace Velmora::E2e
