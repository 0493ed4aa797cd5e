/*
 * Follows the app from its first request, the application check, through login and first
 * synchronisation to the closing of the session, and checks the screens, the dialogs' exact texts,
 * the requests and what stays stored. StartWithApplication builds the app and answers the check;
 * the test then answers later requests either by hand, one at a time, or through routes that Flush
 * works off. Run comes after the answers, because the screens and dialogs need time to follow
 * them.
 */
#include "api/StorageKeys.h"
#include "ui/AppFixture.h"
#include "ui/dashboard/DashboardUI.h"
#include "ui/shell/DialogUI.h"
#include "ui/login/LoginUI.h"
#include "ui/update/UpdateDialogUI.h"

namespace Velmora::Testing {
namespace {

// Opens the message of a refused login; the reason follows after a blank line, so the tests append
// "\n\n" and the reason to it.
const std::string kLoginIncorrect =
    "No se ha podido iniciar sesión, revise su correo y contraseña e inténtelo de nuevo";

class Controller : public AppFixture {
 protected:
  // Start-up up to the application information reply.
  void StartWithApplication(const std::string& body, int status = 200) {
    // Settings that have to influence start-up must be stored before this call, since the app is
    // built here.
    Build();
    Run(1.1);
    // Stops before RespondNext when the check was not sent. It also fixes the count at one, which
    // later counts of requests build on.
    ASSERT_EQ(http.SentCount(), 1u);
    http.RespondNext(status, body);
    Run(1.5);
  }
  DialogUI& dialog() { return *manager().Dialog; }
};

// One row of the start-up table. The name ends up in the test's name, so it must be unique and
// made of letters and digits. The title is compared only where updateDialog is true, which is why
// the row without a dialog leaves it empty.
struct StartUpCase {
  const char* name;
  const char* version;
  bool maintenance;
  bool updateDialog;
  const char* title;
};

class StartUpDecision : public Controller, public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(StartUpDecision, VersionAndMaintenanceDecideBetweenUpdateDialogAndLogin) {
  const StartUpCase& c = GetParam();
  StartWithApplication(ApplicationReply(c.version, c.maintenance));
  EXPECT_EQ(Shown("UpdateDialogForm"), c.updateDialog);
  if (c.updateDialog) {
    EXPECT_EQ(manager().UpdateDialogForm->Title->Text(), c.title);
    // Still the single request that StartWithApplication saw: nothing else may leave while the
    // dialog blocks the way.
    EXPECT_EQ(http.SentCount(), 1u) << "no session check behind the update dialog";
  } else {
    EXPECT_TRUE(Shown("LoginForm")) << "no stored session: the login screen, without a dialog";
    EXPECT_FALSE(Shown("Dialog"));
  }
}

// The installed version is 1.0.0 and the comparison is for equality, not for order: the older
// "0.9.9" and "1.0.0 " with a trailing space bring up the dialog just as "1.1.0" does. Maintenance
// brings it up even when the versions match, under its own title.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpDecision,
    ::testing::Values(StartUpCase{"SameVersion", "1.0.0", false, false, ""},
                      StartUpCase{"NewerVersion", "1.1.0", false, true, "Actualizar aplicación"},
                      StartUpCase{"OlderVersion", "0.9.9", false, true, "Actualizar aplicación"},
                      StartUpCase{"OneCharacterDiffers", "1.0.0 ", false, true, "Actualizar aplicación"},
                      StartUpCase{"MaintenanceWithTheSameVersion", "1.0.0", true, true,
                                  "Aplicación en mantenimiento"}),
    [](const ::testing::TestParamInfo<StartUpCase>& info) { return std::string(info.param.name); });

TEST_F(Controller, ARefusedApplicationCheckSaysSoAndAsksAgainWhenClosed) {
  StartWithApplication(Refusal(503, "Servicio no disponible"), 503);
  EXPECT_TRUE(log.Contains(Fakes::CapturingLog::Level::Error, "error: Servicio no disponible"));
  EXPECT_FALSE(Shown("LoginForm"));
  ASSERT_TRUE(Shown("Dialog"));
  EXPECT_EQ(dialog().Title->Text(), "Iniciar sesión");
  EXPECT_EQ(dialog().Message->Text(),
            "No ha sido posible conectar con el servidor.\n\nRevise su conexión e inténtelo de nuevo."
            "\n\nServicio no disponible");
  // Closing the message is what triggers the second check. It leaves within the click, so the
  // count goes from 1 to 2 without a Run in between.
  dialog().OkBtn->Click();
  EXPECT_EQ(http.SentCount(), 2u);
  EXPECT_EQ(http.Last().request.url, "https://prod.test/api/v1/application");
  http.RespondNext(200, ApplicationReply("1.0.0"));
  Run(2.0);
  EXPECT_TRUE(Shown("LoginForm"));
}

// The reply is a success by its status and its body but its list is empty, so there is no version
// to compare. It is treated as a failed connection, and as the server gave no reason the message
// ends after the general text.
TEST_F(Controller, ApplicationWithoutARecordSaysTheServerCannotBeReached) {
  StartWithApplication(R"({"statusCode":200,"success":true,"messages":[]})");
  EXPECT_TRUE(Shown("Dialog"));
  EXPECT_EQ(dialog().Title->Text(), "Iniciar sesión");
  EXPECT_EQ(dialog().Message->Text(),
            "No ha sido posible conectar con el servidor.\n\nRevise su conexión e inténtelo de nuevo.");
  EXPECT_FALSE(Shown("LoginForm"));
}

TEST_F(Controller, UpdateDialogOffersContinueOnlyForAnOptionalUpdate) {
  StartWithApplication(ApplicationReply("1.1.0"));
  UpdateDialogUI& update = *manager().UpdateDialogForm;
  EXPECT_TRUE(update.ContinueBtn->ActiveSelf());
  // Searches for this part instead of comparing the whole message, so the text around it is left
  // open. The installed version comes before the new one.
  EXPECT_NE(update.Message->Text().find("Versión actual: 1.0.0\nVersión nueva: 1.1.0\n\nNovedades:\nMejoras"),
            std::string::npos);
  Run(0.5);
  update.ContinueBtn->Click();
  Run(0.1);
  EXPECT_EQ(http.Last().request.url, "https://prod.test/api/v1/application")
      << "no stored session: the login goes on without a request";
  Run(1.0);
  EXPECT_TRUE(Shown("LoginForm"));
}

TEST_F(Controller, WrongCredentialsKeepTheLoginScreenWithTheExactDialog) {
  StartWithApplication(ApplicationReply("1.0.0"));
  auto* login = manager().LoginForm;
  // Typed with capitals on purpose: Save turns the address to lower case in the field itself, and
  // the same form is expected in the settings below.
  login->LoginInput->SetText("Conductor1@Demo.es");
  login->PasswordInput->SetText("mala");
  login->Save();
  EXPECT_EQ(login->LoginInput->Text(), "conductor1@demo.es");
  ASSERT_EQ(http.Last().request.method, "POST");
  EXPECT_EQ(http.Last().request.url, "https://prod.test/api/v1/sessions");
  EXPECT_TRUE(Shown("Loading"));
  http.RespondNext(401, Refusal(401, "Usuario o contraseña incorrectos"));
  Run(2.0);
  EXPECT_TRUE(Shown("LoginForm"));
  EXPECT_TRUE(Shown("Dialog"));
  EXPECT_FALSE(Shown("Loading"));
  EXPECT_EQ(dialog().Title->Text(), "Iniciar sesión");
  // The server's reason, without the status line or the line feed the
  // client ends each reason with.
  EXPECT_EQ(dialog().Message->Text(), kLoginIncorrect + "\n\nUsuario o contraseña incorrectos");
  // The name goes to the plain settings and the password to the secure store. Both are kept
  // although the server refused them, and the password must not reach the log.
  EXPECT_EQ(settings.GetText(StorageKeys::kLastUserName), "conductor1@demo.es");
  EXPECT_EQ(secure.GetText(StorageKeys::kLastPassword), "mala") << "a refused password is remembered too";
  EXPECT_FALSE(log.Contains("mala"));
}

// The session was opened but the user could not be checked: the driver
// learns why, and the session does not stay open on the server.
TEST_F(Controller, ALoginWhoseUserCheckFailsSaysWhyAndClosesTheSession) {
  // Each row answers the user check in its own way. The index picks the pending request, because
  // one row responds to it and the other makes its transport fail. An unreadable reply keeps the
  // login sentence and adds a reason, while a timeout replaces the whole text.
  struct Case {
    const char* what;
    std::function<void(std::size_t)> answer;
    std::string text;
  } cases[] = {
      {"unreadable", [&](std::size_t i) { http.Respond(i, 200, "<html>portal</html>"); },
       kLoginIncorrect + "\n\nEl servidor ha enviado una respuesta que no se puede leer."},
      {"no answer in time", [&](std::size_t i) { http.FailTransport(i, Platform::TransportFailure::Timeout); },
       "El servidor no responde. Compruebe la conexión e inténtelo de nuevo."},
  };
  StartWithApplication(ApplicationReply("1.0.0"));
  // The rows share one running app, so each round has to finish its DELETE and close its dialog
  // before the next login starts.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    manager().Login("conductor1@demo.velmora.es", "velmora-demo");
    // Only the login is answered here; the user check that follows stays pending for the row's own
    // answer.
    http.RespondNext(201, LoginReply());
    ASSERT_EQ(http.Last().request.url, "https://prod.test/api/v1/users/me");
    c.answer(http.OldestPending());
    Run(2.0);
    EXPECT_TRUE(Shown("LoginForm"));
    EXPECT_EQ(dialog().Title->Text(), "Iniciar sesión");
    EXPECT_EQ(dialog().Message->Text(), c.text);
    // The session is closed with the id the login opened. The token is already gone from the store
    // while the DELETE still waits for its answer.
    EXPECT_EQ(http.Last().request.method, "DELETE");
    EXPECT_EQ(http.Last().request.url, "https://prod.test/api/v1/sessions/4");
    EXPECT_EQ(secure.GetText(StorageKeys::kAccessToken), "");
    http.RespondNext(204, "");
    dialog().OkBtn->Click();
    Run(2.0);
  }
}

TEST_F(Controller, ASuccessfulLoginSynchronisesAndShowsTheDashboard) {
  StartWithApplication(ApplicationReply("1.0.0"));
  http.Route("POST", "/api/v1/sessions", 201, LoginReply());
  http.Route("GET", "/api/v1/users/me", 200, UserReply());
  RouteEmptySync();
  manager().Login("conductor1@demo.velmora.es", "velmora-demo");
  // One Flush carries the whole chain, login, user check and synchronisation, as each request
  // finds its route when it is sent.
  http.Flush();
  Run(2.0);
  EXPECT_TRUE(Shown("DashboardForm"));
  EXPECT_FALSE(Shown("LoginForm"));
  EXPECT_FALSE(Shown("Loading"));
  // Guards the dereference in the next line.
  ASSERT_TRUE(api().connectedUser);
  EXPECT_EQ(api().connectedUser->name, "Lucía");
}

TEST_F(Controller, AFailedFirstSyncAsksToTryAgainAndAFailedRefreshLaterOnlyReports) {
  StartWithApplication(ApplicationReply("1.0.0"));
  http.Route("POST", "/api/v1/sessions", 201, LoginReply());
  http.Route("GET", "/api/v1/users/me", 200, UserReply());
  // The final 1 limits the refusal to one use, so that it does not also answer the retry.
  http.Route("GET", "/api/v1/vehicles", 500, Refusal(500, "Fallo interno"), 1);
  Run(1.0);
  manager().Login("conductor1@demo.velmora.es", "velmora-demo");
  http.Flush();
  Run(2.0);
  ASSERT_TRUE(Shown("Dialog"));
  EXPECT_EQ(dialog().Title->Text(), "Actualizar datos");
  EXPECT_EQ(dialog().Message->Text(),
            "No se han podido cargar los datos del servidor.\n\nFallo interno\n\n¿Desea intentarlo de nuevo?");
  EXPECT_TRUE(dialog().AcceptBtn->ActiveSelf());
  EXPECT_TRUE(dialog().CancelBtn->ActiveSelf());
  EXPECT_FALSE(Shown("LoginForm")) << "logged in: no second login from behind the question";
  EXPECT_FALSE(Shown("DashboardForm"));

  // Taken before the click, so that sent + 1 proves the retry resumes with the vehicles and
  // repeats neither the login nor the user check.
  const std::size_t sent = http.SentCount();
  dialog().AcceptBtn->Click();
  EXPECT_TRUE(Shown("Loading"));
  ASSERT_EQ(http.SentCount(), sent + 1);
  EXPECT_EQ(http.Last().request.url, "https://prod.test/api/v1/vehicles");
  RouteEmptySync();
  http.Flush();
  Run(2.0);
  EXPECT_TRUE(Shown("DashboardForm"));
  EXPECT_FALSE(Shown("Dialog"));
  EXPECT_FALSE(Shown("Loading"));

  // The dashboard's own refresh has data to fall back on: the plain report.
  http.ClearRoutes();
  // With the routes gone the request waits for the explicit 500. This time the dialog holds the
  // bare reason and an OK button, without the question, and the dashboard stays.
  manager().UpdateData();
  http.RespondNext(500, Refusal(500, "Fallo interno"));
  Run(2.0);
  EXPECT_EQ(dialog().Title->Text(), "Actualizar datos");
  EXPECT_EQ(dialog().Message->Text(), "Fallo interno");
  EXPECT_TRUE(dialog().OkBtn->ActiveSelf());
  EXPECT_TRUE(Shown("DashboardForm"));
}

TEST_F(Controller, GivingUpOnTheFirstSyncClosesTheSessionBeforeTheLoginScreen) {
  StartWithApplication(ApplicationReply("1.0.0"));
  http.Route("POST", "/api/v1/sessions", 201, LoginReply());
  http.Route("GET", "/api/v1/users/me", 200, UserReply());
  // No limit on its use: the refusal stands for as long as the test runs.
  http.Route("GET", "/api/v1/vehicles", 503, Refusal(503, "Servicio no disponible"));
  // Typed into the form instead of calling Login directly, since the test later checks that the
  // address is still in the field.
  manager().LoginForm->LoginInput->SetText("conductor1@demo.velmora.es");
  manager().LoginForm->PasswordInput->SetText("velmora-demo");
  Run(1.0);
  manager().LoginForm->Save();
  http.Flush();
  Run(2.0);
  ASSERT_TRUE(dialog().CancelBtn->ActiveInHierarchy());
  // The DELETE has no route and so stays pending; the login screen is looked for only once it has
  // been answered.
  dialog().CancelBtn->Click();
  EXPECT_EQ(http.Last().request.method, "DELETE");
  EXPECT_EQ(http.Last().request.url, "https://prod.test/api/v1/sessions/4");
  http.RespondNext(200, R"({"statusCode":200,"success":true,"messages":[]})");
  Run(2.0);
  EXPECT_TRUE(Shown("LoginForm"));
  EXPECT_FALSE(Shown("Dialog"));
  EXPECT_EQ(manager().LoginForm->LoginInput->Text(), "conductor1@demo.velmora.es");
  EXPECT_EQ(secure.GetText(StorageKeys::kAccessToken), "") << "the closed session is not stored any more";
  // Counts the POSTs of the whole test. The login is the only one expected, so coming back to a
  // form that is still filled in must not log in again.
  int logins = 0;
  for (std::size_t i = 0; i < http.SentCount(); ++i) logins += http.SentAt(i).request.method == "POST";
  EXPECT_EQ(logins, 1);
}

TEST_F(Controller, ASessionGoneInTheFirstSyncSaysSoAndShowsTheLoginScreen) {
  StartWithApplication(ApplicationReply("1.0.0"));
  // Logged in with an access token that the server stops taking at once,
  // and a refresh token already out of date.
  http.Route("POST", "/api/v1/sessions", 201, LoginReply(4, 3600, 0));
  // Good for one use: the login's own user check succeeds, and any later one meets the 401 route
  // for the same path.
  http.Route("GET", "/api/v1/users/me", 200, UserReply(), 1);
  http.Route("GET", "/api/v1/vehicles", 401, Refusal(401, "Accesstoken expirado"));
  http.Route("GET", "/api/v1/users/me", 401, Refusal(401, "Accesstoken expirado"));
  manager().Login("conductor1@demo.velmora.es", "velmora-demo");
  http.Flush();
  Run(2.0);
  ASSERT_TRUE(Shown("Dialog"));
  EXPECT_EQ(dialog().Title->Text(), "Actualizar datos");
  EXPECT_EQ(dialog().Message->Text(), "Su sesión ha caducado, debe identificarse de nuevo");
  EXPECT_TRUE(dialog().OkBtn->ActiveSelf()) << "nothing to try again";
  EXPECT_FALSE(Shown("LoginForm")) << "first the message";
  dialog().OkBtn->Click();
  Run(2.0);
  EXPECT_TRUE(Shown("LoginForm"));
  EXPECT_FALSE(Shown("Dialog"));
}

TEST_F(Controller, ClosingTheSessionAlwaysEndsOnTheLoginScreen) {
  StartWithApplication(ApplicationReply("1.0.0"));
  manager().ChangeSection(ZidodAzuvuzaAppSections::Dashboard, ZidodAzuvuzaAppSections::None);
  Run(1.0);
  // The server answers that it does not know the session. For the driver that is as good as
  // closed, so the login screen appears without a dialog.
  manager().CloseSession();
  http.RespondNext(404, Refusal(404, "Sesión no encontrada"));
  Run(2.0);
  EXPECT_TRUE(Shown("LoginForm"));
  EXPECT_FALSE(Shown("DashboardForm"));
  EXPECT_FALSE(Shown("Dialog"));
}

TEST_F(Controller, TheDevelopmentLabelFollowsTheServerMode) {
  // Has to be stored before the app is built, as the very first request already depends on it: 0
  // goes to dev.test, while the other tests go to prod.test.
  settings.SetInt(StorageKeys::kServerProductionMode, 0);
  StartWithApplication(ApplicationReply("1.0.0"));
  EXPECT_TRUE(Shown("DevelopmentServerLabel"));
  EXPECT_EQ(http.SentAt(0).request.url, "https://dev.test/api/v1/application");
  // Flips the stored 0 to 1. The label is looked at after UpdateServerModeInfo, which brings it in
  // line with the stored mode.
  manager().LoginForm->ServerChangeMode();
  manager().UpdateServerModeInfo();
  EXPECT_FALSE(Shown("DevelopmentServerLabel"));
  EXPECT_EQ(settings.GetInt(StorageKeys::kServerProductionMode), 1);
}

}  // namespace
}  // namespace Velmora::Testing
