// Start-up against the devserver: the login screen with no stored session,
// the update dialog when the versions differ, the maintenance dialog, the
// development server's label, and what start-up does not load.

#include <fstream>

#include "E2eTest.h"

namespace Velmora::E2e {
namespace {

class Startup : public E2eTest {};

// The libraries mapped into a process, one path per line of its maps.
std::string MappedFiles(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::string line;
  std::string files;
  while (std::getline(maps, line)) {
    const std::size_t slash = line.find('/');
    if (slash != std::string::npos) files += line.substr(slash) + "\n";
  }
  return files;
}

// Active reads the state once and is false for a node that does not exist as well as for a hidden
// one. The checks for absent forms mean something only because the wait for LoginForm comes first.
TEST_F(Startup, ShowsLoginWithoutStoredSession) {
  StartServer();
  StartApp();
  ExpectOk(app->WaitFor("LoginForm", true));
  EXPECT_FALSE(app->Active("Dialog"));
  EXPECT_FALSE(app->Active("UpdateDialogForm"));
  EXPECT_FALSE(app->Active("DashboardForm"));
  EXPECT_FALSE(app->Active("DevelopmentServerLabel"));
  EXPECT_EQ(app->Text("LoginForm/LoginInput"), "");
  EXPECT_EQ(app->Text("LoginForm/PasswordInput"), "");
  ExpectOk(app->WaitFor("Loading", false));
  // The app ends before the log is read, so a session request sent late, even on the way out,
  // would still be found below.
  EXPECT_EQ(QuitApp(), 0);
  const std::string log = server->Log();
  EXPECT_NE(log.find("GET /api/v1/application"), std::string::npos) << log;
  // The path is searched without a method, so a log in, a refresh and a close of a session would
  // each fail this.
  EXPECT_EQ(log.find("/api/v1/sessions"), std::string::npos) << log;
}

// What only some features need is not loaded to show the login screen nor
// to log in over http: neither TLS nor the device library with the media
// framework behind the camera and the positioning behind the photo stamp.
TEST_F(Startup, NeitherTlsNorTheDeviceLibraryIsLoadedForTheLoginOverHttp) {
  StartServer();
  StartApp({}, true);
  ExpectOk(app->WaitFor("LoginForm", true));
  ExpectOk(app->WaitFor("Loading", false));
  LogIn();
  const std::string files = MappedFiles(app->Pid());
  ASSERT_NE(files.find("libQt6Quick"), std::string::npos) << files;
  for (const char* library :
       {"libssl", "plugins/tls/", "libvelmora_devices", "libQt6Multimedia", "libpulse", "libQt6Positioning"}) {
    EXPECT_EQ(files.find(library), std::string::npos) << library;
  }
}

TEST_F(Startup, UpdateDialogWhenTheVersionDiffers) {
  StartServer();
  StartApp({"--version-text", "0.9.0"});
  ExpectOk(app->WaitForText("UpdateDialogForm/Title", "Actualizar aplicación"));
  ExpectOk(app->WaitFor("UpdateDialogForm", true));
  const std::string message = app->Text("UpdateDialogForm/Message");
  const std::string expected =
      "Hay una nueva actualización de la aplicación disponible.\n\nEsta actualización es obligatoria y no podrá "
      "usar la aplicación hasta que actualice.\n\nSi el proceso de actualización no funciona, descargue la última "
      "versión desde la web pulsando el botón 'Descarga desde Web'.\n\nVersión actual:0.9.0\nVersión nueva: " +
      std::string(VELMORA_VERSION_TEXT) + "\nNovedades:\n";
  // Only the start is compared: the release notes that follow "Novedades:" come from the server
  // and may change. A message shorter than expected makes substr return what there is, and the
  // comparison fails without throwing.
  EXPECT_EQ(message.substr(0, expected.size()), expected);
  // Mandatory: the server's minimum version is above the running one.
  EXPECT_FALSE(app->Active("UpdateDialogForm/ContinueBtn"));
  EXPECT_TRUE(app->Active("UpdateDialogForm/UpdateAppBtn"));
  EXPECT_TRUE(app->Active("UpdateDialogForm/OpenWebBtn"));
  EXPECT_TRUE(app->Active("UpdateDialogForm/CloseAppBtn"));
  EXPECT_FALSE(app->Active("LoginForm"));
  EXPECT_EQ(QuitApp(), 0);
}

TEST_F(Startup, MaintenanceDialogOnlyLetsTheDriverClose) {
  StartServer({"--maintenance", "Volvemos a las 10:00."});
  StartApp();
  ExpectOk(app->WaitForText("UpdateDialogForm/Title", "Aplicación en mantenimiento"));
  ExpectOk(app->WaitFor("UpdateDialogForm/Maintenance", true));
  EXPECT_EQ(app->Text("UpdateDialogForm/Maintenance"), "Volvemos a las 10:00.");
  EXPECT_FALSE(app->Active("UpdateDialogForm/Message"));
  EXPECT_FALSE(app->Active("UpdateDialogForm/ContinueBtn"));
  EXPECT_FALSE(app->Active("UpdateDialogForm/UpdateAppBtn"));
  EXPECT_FALSE(app->Active("UpdateDialogForm/OpenWebBtn"));
  ExpectOk(app->WaitFor("UpdateDialogForm/CloseAppBtn", true));
  // Closing quits the app by itself.
  ExpectOk(app->Tap("UpdateDialogForm/CloseAppBtn"));
  // WaitForExit sends no command, so a status of 0 can only come from the tap. An app that stays
  // open gives -1 once the time is up.
  EXPECT_EQ(app->WaitForExit(), 0) << AppLog();
}

TEST_F(Startup, DevelopmentModeShowsTheServerLabel) {
  StartServer();
  // The two roots differ on purpose: of these, only the development root is the server started
  // above.
  StartApp({"--dev-root", server->Root(), "--prod-root", "http://127.0.0.1:9/", "--development"});
  ExpectOk(app->WaitFor("LoginForm", true));
  EXPECT_TRUE(app->Active("DevelopmentServerLabel"));
  EXPECT_EQ(app->Text("DevelopmentServerLabel/Text"), "SERVIDOR DE DESARROLLO");
}

}  // namespace
}  // namespace Velmora::E2e
