/*
 * Opens the update dialog for made-up application records and checks its texts, the buttons it
 * offers and what each of them sets off. Open puts the record in the shared API state and shows
 * the dialog with a callback that collects its answers. The download tests then click the update
 * button, fail or answer the newest request, and run some frames so the dialog can react. What
 * reached the device is read from the stubbed files, the list of installed packages and the log.
 */
#include <nlohmann/json.hpp>

#include "ui/AppFixture.h"
#include "model/Json.h"
#include "ui/update/UpdateDialogUI.h"

namespace Velmora::Testing {
namespace {

// The dialog's two texts, whole, for a running version and a release.
std::string OptionalText(const std::string& running, const std::string& latest, const std::string& notes) {
  return "Hay una nueva actualización de la aplicación disponible.\n\nSi lo desea puede iniciar sesión con su "
         "versión actual, aunque es recomendable que actualice a la nueva versión.\n\nSi el proceso de "
         "actualización no funciona, descargue la última versión desde la web pulsando el botón 'Descarga desde "
         "Web'.\n\nVersión actual: " +
         running + "\nVersión nueva: " + latest + "\n\nNovedades:\n" + notes;
}
// No blank after "Versión actual:" and one line break before "Novedades:".
std::string MandatoryText(const std::string& running, const std::string& latest, const std::string& notes) {
  return "Hay una nueva actualización de la aplicación disponible.\n\nEsta actualización es obligatoria y no podrá "
         "usar la aplicación hasta que actualice.\n\nSi el proceso de actualización no funciona, descargue la "
         "última versión desde la web pulsando el botón 'Descarga desde Web'.\n\nVersión actual:" +
         running + "\nVersión nueva: " + latest + "\nNovedades:\n" + notes;
}

class UpdateDialog : public AppFixture {
 protected:
  void SetUp() override {
    // Set before Build so the app starts with it. A test may still change it before Open, as the
    // dialog takes the running version when it is shown.
    appServices.version = "1.2";
    Build();
  }
  // The dialog for an application record, without the controller's start-up.
  void Open(nlohmann::json application) {
    auto record = std::make_shared<Models::Application>();
    // FromJson returns a value only when it fails. A failed assertion here leaves Open but not the
    // calling test, which would go on without a dialog.
    ASSERT_FALSE(Models::FromJson(application, *record).has_value());
    api().application = record;
    Run(1.5);  // the start-up's own check is left unanswered
    dialog().ShowUpdateDialog([this](DialogResult r) { answers.push_back(r); });
    // Lets the dialog finish opening before a test reads or clicks its buttons.
    Run(1.0);
  }
  UpdateDialogUI& dialog() { return *manager().UpdateDialogForm; }
  static nlohmann::json Release(const char* latest, const char* minimum, bool mandatory) {
    // The package address is the same whatever version is passed, so the downloaded file is
    // velmora-2.0.apk unless a test replaces the address.
    return {{"latestVersionName", latest},
            {"minimumVersionName", minimum},
            {"mandatory", mandatory},
            {"apkUrl", "https://prod.test/files/apk/velmora-2.0.apk"},
            {"releaseNotes", "Novedad"}};
  }
  // Never cleared between two calls to Open, so a test that opens the dialog several times has to
  // look at the last answer.
  std::vector<DialogResult> answers;
};

// Version 1.2 is above the minimum of 1.0 and the release is not flagged, so the driver may go on;
// continuing answers OK exactly once.
TEST_F(UpdateDialog, OptionalUpdateOffersContinue) {
  Open(Release("2.0", "1.0", false));
  EXPECT_EQ(dialog().Title->Text(), "Actualizar aplicación");
  EXPECT_TRUE(dialog().ContinueBtn->ActiveSelf());
  EXPECT_TRUE(dialog().UpdateAppBtn->ActiveSelf());
  EXPECT_TRUE(dialog().OpenWebBtn->ActiveSelf());
  EXPECT_TRUE(dialog().CloseAppBtn->ActiveSelf());
  EXPECT_EQ(dialog().Message->Text(), OptionalText("1.2", "2.0", "Novedad"));
  dialog().ContinueBtn->Click();
  EXPECT_EQ(answers, std::vector<DialogResult>{DialogResult::OK});
}

TEST_F(UpdateDialog, MandatoryWhenFlaggedOrWhenTheMinimumIsAboveTheRunningVersion) {
  // The first row is mandatory by its flag, the others by their minimum: 3 is above 2, 10 is above
  // 1, and in 1.10 the 10 is above 2, although as text 1.10 would sort before 1.2.
  for (auto release : {Release("2.0", "1.0", true), Release("2.0", "1.3", false), Release("2.0", "10", false),
                       Release("2.0", "1.10", false)}) {
    SCOPED_TRACE(release.dump());
    Open(release);
    EXPECT_FALSE(dialog().ContinueBtn->ActiveSelf());
    EXPECT_EQ(dialog().Message->Text(), MandatoryText("1.2", "2.0", "Novedad"));
    // The dialog is closed and given a second before the next row opens it again, so that the two
    // do not overlap.
    dialog().Hide();
    Run(1.0);
  }
}

TEST_F(UpdateDialog, VersionsCompareAsNumbers) {
  appServices.version = "1.9.0";
  struct Case {
    const char* minimum;
    bool optional;
  } cases[] = {
      {"1.10.0", false},  // as texts it came before 1.9.0 and the update was optional
      {"1.9", true},
      {"1.8.12", true},
      {"1.9.0.1", false},
      {"1.9-beta", true},  // not a number: compared as texts, as before
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minimum);
    Open(Release("2.0.0", c.minimum, false));
    EXPECT_EQ(dialog().ContinueBtn->ActiveSelf(), c.optional);
    EXPECT_EQ(dialog().Message->Text(),
              c.optional ? OptionalText("1.9.0", "2.0.0", "Novedad") : MandatoryText("1.9.0", "2.0.0", "Novedad"));
    dialog().Hide();
    Run(1.0);
  }
}

TEST_F(UpdateDialog, AFailedDownloadLeavesAnOptionalUpdateOptional) {
  struct Case {
    const char* name;
    nlohmann::json release;
    bool optional;
  } cases[] = {
      {"optional", Release("2.0", "1.0", false), true},
      {"mandatory", Release("2.0", "1.0", true), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.release);
    dialog().UpdateAppBtn->Click();
    EXPECT_FALSE(dialog().ContinueBtn->ActiveSelf()) << "hidden while downloading";
    // The newest request is the last one sent, hence the count less one; the start-up requests
    // before it stay as they are.
    http.FailTransport(http.SentCount() - 1, "Conexión perdida");
    Run(0.2);
    EXPECT_TRUE(dialog().ErrorValue->Parent()->ActiveSelf());
    EXPECT_TRUE(dialog().UpdateAppBtn->ActiveSelf());
    // The click hid the button for both rows, so bringing it back has to depend on the release:
    // showing it after every failure would let a driver past a mandatory update.
    EXPECT_EQ(dialog().ContinueBtn->ActiveSelf(), c.optional);
    if (c.optional) {
      dialog().ContinueBtn->Click();
      EXPECT_EQ(answers.back(), DialogResult::OK) << "on to the login";
    }
    dialog().Hide();
    Run(1.0);
  }
}

// Only a 2xx answer is a package; anything else is the request's error (in
// Spanish; the status line goes to the log), and nothing reaches the
// installer.
TEST_F(UpdateDialog, OnlyASuccessfulAnswerIsHandedToTheInstaller) {
  struct Case {
    int status;
    const char* text;
    const char* logged;
  } cases[] = {{302, "Error de comunicación con el servidor (código 302).", "HTTP/1.1 302 Status"},
               {304, "Error de comunicación con el servidor (código 304).", "HTTP/1.1 304 Status"},
               {404, "El servidor no encuentra lo que se ha pedido.", "HTTP/1.1 404 Not Found"}};
  // Opened once for all the rows: each failure has to leave the update button working, or the next
  // row could not start its download.
  Open(Release("2.0", "1.0", false));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    dialog().UpdateAppBtn->Click();
    http.Respond(http.SentCount() - 1, c.status, "<html>moved</html>");
    Run(0.2);
    EXPECT_EQ(dialog().ErrorValue->Text(), c.text);
    EXPECT_TRUE(dialog().ErrorValue->Parent()->ActiveSelf());
    // The body of a failed answer must not stay behind under the package's name, where it could
    // pass for a finished download.
    EXPECT_FALSE(files.Exists("velmora-2.0.apk", "updates"));
    EXPECT_TRUE(appServices.installed.empty());
    EXPECT_TRUE(log.Contains(Fakes::CapturingLog::Level::Error, std::string("APK Download Error: ") + c.logged));
  }
  // A failed download does not close the dialog, so the driver can still choose another way.
  EXPECT_TRUE(answers.empty());
}

TEST_F(UpdateDialog, MaintenanceOnlyLetsTheDriverClose) {
  // The versions alone would make this an optional update, which shows that maintenance takes
  // precedence over it.
  auto release = Release("2.0", "1.0", false);
  release["maintenance"] = true;
  release["maintenanceMessage"] = "Volvemos a las 10:00";
  Open(release);
  EXPECT_EQ(dialog().Title->Text(), "Aplicación en mantenimiento");
  EXPECT_EQ(dialog().Maintenance->Text(), "Volvemos a las 10:00");
  EXPECT_TRUE(dialog().CloseAppBtn->ActiveSelf());
  for (auto* button : {dialog().ContinueBtn, dialog().UpdateAppBtn, dialog().OpenWebBtn}) {
    EXPECT_FALSE(button->ActiveSelf()) << button->Name();
  }
  dialog().CloseAppBtn->Click();
  EXPECT_EQ(answers, std::vector<DialogResult>{DialogResult::CANCEL});
}

TEST_F(UpdateDialog, TheWebButtonOpensTheDownloadFolder) {
  Open(Release("2.0", "1.0", false));
  dialog().OpenWebBtn->Click();
  ASSERT_EQ(appServices.openedUrls.size(), 1u);
  // The file name is cut from the package address, so the browser opens the folder and not the
  // download itself.
  EXPECT_EQ(appServices.openedUrls[0], "https://prod.test/files/apk");
  EXPECT_EQ(answers, std::vector<DialogResult>{DialogResult::CANCEL});
}

TEST_F(UpdateDialog, DownloadIntoUpdatesThenInstallAndQuit) {
  files.MakeFolder("updates");
  // Stands for a package left by an earlier download under the same name.
  files.Write("velmora-2.0.apk", "old", "updates");
  Open(Release("2.0", "1.0", false));
  dialog().UpdateAppBtn->Click();
  EXPECT_TRUE(dialog().UpdatePanel->ActiveSelf());
  EXPECT_FALSE(dialog().UpdateAppBtn->ActiveSelf());
  EXPECT_EQ(dialog().Filename->Text(), "velmora-2.0.apk");
  EXPECT_FALSE(files.Exists("velmora-2.0.apk", "updates")) << "an earlier file of that name goes first";
  // Refers to the request just sent and is read only before the retry adds another one.
  const auto& download = http.Last();
  EXPECT_EQ(download.request.url, "https://prod.test/files/apk/velmora-2.0.apk");
  EXPECT_EQ(download.request.targetPath, "/private/updates/velmora-2.0.apk");
  EXPECT_FALSE(download.HasHeader("Authorization")) << "a plain web request";
  http.SetProgress(http.SentCount() - 1, 0.5f);
  // One frame is enough to carry the progress of the request to the bar.
  Frame();
  EXPECT_FLOAT_EQ(dialog().progressBar->FillAmount(), 0.5f);

  // A failed download shows the request's text and offers the download again.
  http.FailTransport(http.SentCount() - 1, Platform::TransportFailure::ConnectionClosed);
  Run(0.2);
  EXPECT_EQ(dialog().ErrorValue->Text(), "El servidor ha cerrado la conexión.");
  EXPECT_TRUE(dialog().ErrorValue->Parent()->ActiveSelf());
  EXPECT_TRUE(dialog().UpdateAppBtn->ActiveSelf());
  EXPECT_TRUE(log.Contains(Fakes::CapturingLog::Level::Error, "APK Download Error: Connection closed"));

  // The retry starts clean and ends in the installer.
  dialog().UpdateAppBtn->Click();
  EXPECT_FALSE(dialog().ErrorValue->Parent()->ActiveSelf());
  // The bar had reached one half before the failure and has to start again from empty.
  EXPECT_FLOAT_EQ(dialog().progressBar->FillAmount(), 0.0f);
  http.Respond(http.SentCount() - 1, 200, "PK-apk-bytes");
  Run(0.2);
  EXPECT_EQ(files.Read("velmora-2.0.apk", "updates"), std::optional<std::string>("PK-apk-bytes"));
  ASSERT_EQ(appServices.installed.size(), 1u);
  // The installer is given the full path, the same one the download was written to, and not just
  // the file name.
  EXPECT_EQ(appServices.installed[0], "/private/updates/velmora-2.0.apk");
  EXPECT_EQ(answers, std::vector<DialogResult>{DialogResult::CANCEL}) << "the app quits for the installer";
}

TEST_F(UpdateDialog, AnInstallerThatDoesNotOpenSaysSoAndOffersTheDownloadAgain) {
  appServices.installResult = false;
  Open(Release("2.0", "1.0", false));
  dialog().UpdateAppBtn->Click();
  // The download itself succeeds here and only the installer refuses. The dialog must then stay
  // open without an answer, since quitting would leave the driver with neither an update nor an
  // explanation.
  http.Respond(http.SentCount() - 1, 200, "PK");
  Run(0.2);
  EXPECT_EQ(dialog().ErrorValue->Text(),
            "No se pudo abrir el instalador.\n\nPruebe a descargarlo desde la web y abrirlo manualmente.");
  EXPECT_TRUE(dialog().UpdateAppBtn->ActiveSelf());
  EXPECT_TRUE(answers.empty());
}

TEST_F(UpdateDialog, APackageNameThatIsNotAPlainFileNameIsNeverWritten) {
  auto release = Release("2.0", "1.0", false);
  // The last part of the address becomes the file name. Two dots inside the updates folder would
  // mean the folder above it, so the name has to be rejected before any request is made.
  release["apkUrl"] = "https://prod.test/files/apk/..";
  Open(release);
  const std::size_t sent = http.SentCount();
  dialog().UpdateAppBtn->Click();
  Run(0.2);
  EXPECT_EQ(http.SentCount(), sent) << "nothing is downloaded";
  EXPECT_TRUE(dialog().ErrorValue->Parent()->ActiveSelf());
  // The dialog handles this like a failed download, with the error shown and the update button
  // back.
  EXPECT_TRUE(dialog().UpdateAppBtn->ActiveSelf());
}

}  // namespace
}  // namespace Velmora::Testing
