// What the driver reads when the server or the way there fails, against the
// devserver and its fault switches: Spanish reasons in the dialogs, never
// the HTTP stack's English, a status line or blank lines; the log keeps the
// rest.

#include <nlohmann/json.hpp>

#include "E2eTest.h"
#include "harness/LoopbackHttp.h"
#include "harness/RowFinder.h"

namespace Velmora::E2e {
namespace {

using Json = nlohmann::json;

class FailureTexts : public E2eTest {
 protected:
  void StartFaultyServerAndLogIn() {
    StartServer({"--faults"});
    StartApp();
    LogIn();
    ExpectOk(app->WaitFor("Loading", false));
    Settle();
  }

  // The dialog once it shows `message`, with its title.
  void ExpectDialog(const std::string& title, const std::string& message) {
    ExpectOk(app->WaitForText("Dialog/Message", message, 20));
    EXPECT_EQ(app->Text("Dialog/Title"), title);
    EXPECT_TRUE(app->Active("Dialog/OkBtn"));
  }
  // The dashboard's refresh button (the footer's "Actualizar").
  void Refresh() { ExpectOk(app->Tap("DashboardForm/FooterPanel/NetworkBtn")); }
};

// A new operation would wait on the phone; an edit goes to the server at
// once and says why it did not.
TEST_F(FailureTexts, AnEditWithTheServerStoppedSaysTheServerTakesNoConnection) {
  StartFaultyServerAndLogIn();
  ExpectOk(app->Tap("DashboardForm/ReportBtn"));
  ExpectOk(app->WaitFor("ReportForm", true));
  Settle();
  const std::string edit = ButtonInRow(*app, "ReportForm", "Butano [3x18,50", "EditBtn");
  ASSERT_FALSE(edit.empty()) << "the demo day's first sale";
  ExpectOk(app->Tap(edit));
  ExpectOk(app->WaitFor("RegisterSaleForm/SaveEditBtn", true));
  Settle();
  ExpectOk(app->Tap("RegisterSaleForm/ButtonPlus"));
  ASSERT_EQ(server->Stop(), 0);
  ExpectOk(app->Tap("RegisterSaleForm/SaveEditBtn"));
  ExpectDialog("Actualizar operación", "El servidor no acepta la conexión.");
  EXPECT_TRUE(app->Active("RegisterSaleForm"));
  EXPECT_NE(AppLog().find("Connection refused"), std::string::npos) << "Qt's own text is for the log";
}

TEST_F(FailureTexts, ACutConnectionSaysTheServerClosedIt) {
  StartFaultyServerAndLogIn();
  // Every answer to the vehicles fetch is lost on the way back, the HTTP
  // stack's own second try too.
  Fault({{"path", "vehicles"}, {"method", "GET"}, {"drop", true}, {"times", 0}});
  Refresh();
  ExpectDialog("Actualizar datos", "El servidor ha cerrado la conexión.");
  EXPECT_TRUE(app->Active("DashboardForm"));
}

TEST_F(FailureTexts, AFailedRefreshShowsTheServersReasonAlone) {
  StartFaultyServerAndLogIn();
  Fault({{"path", "activities"}, {"method", "GET"}, {"status", 500}, {"times", 1}});
  Refresh();
  ExpectDialog("Actualizar datos", "Fallo simulado");
  ExpectOk(app->Tap("Dialog/OkBtn"));
  ExpectOk(app->WaitFor("Dialog", false));
  EXPECT_TRUE(app->Active("DashboardForm"));
}

TEST_F(FailureTexts, ALoginWhoseUserCannotBeReadSaysSoAndLeavesNoSessionOpen) {
  StartServer({"--faults"});
  Fault({{"path", "users/me"}, {"method", "GET"}, {"status", 200}, {"body", "<html>Portal cautivo</html>"}});
  StartApp();
  ExpectOk(app->WaitFor("LoginForm", true));
  ExpectOk(app->Type("LoginForm/LoginInput", kDriver));
  ExpectOk(app->Type("LoginForm/PasswordInput", kPassword));
  ExpectOk(app->Tap("LoginForm/SaveBtn"));
  ExpectDialog("Iniciar sesión",
               "No se ha podido iniciar sesión, revise su correo y contraseña e inténtelo de nuevo\n\n"
               "El servidor ha enviado una respuesta que no se puede leer.");
  EXPECT_TRUE(app->Active("LoginForm"));
  // The session the server opened is closed again.
  EXPECT_TRUE(ServerLogged("DELETE /api/v1/sessions/", 1)) << server->Log();

  // The next try is an ordinary login.
  ExpectOk(app->Tap("Dialog/OkBtn"));
  ExpectOk(app->WaitFor("Dialog", false));
  Settle();
  ExpectOk(app->Tap("LoginForm/SaveBtn"));
  ExpectOk(app->WaitFor("DashboardForm", true));
  EXPECT_EQ(CountOf(server->Log(), "POST /api/v1/sessions"), 2) << server->Log();
  EXPECT_EQ(QuitApp(), 0);
}

}  // namespace
}  // namespace Velmora::E2e
