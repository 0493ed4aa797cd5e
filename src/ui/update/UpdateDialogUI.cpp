#include "ui/update/UpdateDialogUI.h"

#include "api/VelmoraApi.h"
#include "platform/Services.h"
#include "ui/shell/Instance.h"
#include "ui/update/VersionOrder.h"

namespace Velmora {
namespace {

// The address before and after its last "/".
std::string FolderOf(const std::string& url) {
  // "host/apps/a.apk" gives "host/apps" here and "a.apk" in FileOf. Without a "/" the folder is
  // empty and the whole text counts as the file name.
  const auto slash = url.rfind('/');
  return slash == std::string::npos ? std::string() : url.substr(0, slash);
}

std::string FileOf(const std::string& url) {
  const auto slash = url.rfind('/');
  return slash == std::string::npos ? url : url.substr(slash + 1);
}

}  // namespace

UpdateDialogUI::UpdateDialogUI() { BuildLayout(); }

void UpdateDialogUI::Show() { Section::Show(); }
void UpdateDialogUI::AnimateShow() { Section::AnimateShow(); }
void UpdateDialogUI::Hide() { Section::Hide(); }

void UpdateDialogUI::ShowUpdateDialog(DialogCallback callback) {
  Callback = std::move(callback);
  Maintenance->SetActive(false);
  Message->SetActive(false);
  const auto& application = Instance::Api(*this).application;
  if (!application) {
    if (Callback) Callback(DialogResult::CANCEL);
    return;
  }
  // The dialog can be shown more than once, so whatever an earlier run left visible is switched
  // off before a case is chosen. Each case below then turns on just what it needs.
  _optionalUpdate = false;
  UpdatePanel->SetActive(false);
  CloseAppBtn->SetActive(false);
  UpdateAppBtn->SetActive(false);
  ContinueBtn->SetActive(false);
  OpenWebBtn->SetActive(false);
  // Maintenance goes before the version check: while it lasts, closing is the one button offered,
  // even if an update is also waiting.
  if (application->maintenance) {
    Title->SetText("Aplicación en mantenimiento");
    Maintenance->SetActive(true);
    Maintenance->SetText(application->maintenanceMessage);
    CloseAppBtn->SetActive(true);
    StackButtons();
    Show();
    return;
  }
  const std::string running = Instance::Services(*this).app.VersionText();
  // Only an exact match of the two texts passes without a dialog. The order of versions matters
  // just for whether the update may be skipped.
  if (application->latestVersionName != running) {
    OpenWebBtn->SetActive(true);
    CloseAppBtn->SetActive(true);
    UpdateAppBtn->SetActive(true);
    Title->SetText("Actualizar aplicación");
    Message->SetActive(true);
    // Versions compare as numbers part by part: as texts "1.10.0" came before
    // "1.9.0", and a mandatory update was offered as optional.
    _optionalUpdate =
        !application->mandatory && CompareVersionNames(application->minimumVersionName, running) <= 0;
    // With no mandatory flag and "1.10.0" running, a minimum of "1.9.0" compares as -1 and
    // Continue is offered; a minimum of "1.11.0" compares as 1 and the update is obligatory.
    if (_optionalUpdate) {
      Message->SetText(
          "Hay una nueva actualización de la aplicación disponible.\n\nSi lo desea puede iniciar sesión con su "
          "versión actual, aunque es recomendable que actualice a la nueva versión.\n\nSi el proceso de "
          "actualización no funciona, descargue la última versión desde la web pulsando el botón 'Descarga desde "
          "Web'.\n\nVersión actual: " +
          running + "\nVersión nueva: " + application->latestVersionName + "\n\nNovedades:\n" +
          application->releaseNotes);
      ContinueBtn->SetActive(true);
    } else {
      Message->SetText(
          "Hay una nueva actualización de la aplicación disponible.\n\nEsta actualización es obligatoria y no podrá "
          "usar la aplicación hasta que actualice.\n\nSi el proceso de actualización no funciona, descargue la "
          "última versión desde la web pulsando el botón 'Descarga desde Web'.\n\nVersión actual:" +
          running + "\nVersión nueva: " + application->latestVersionName + "\nNovedades:\n" +
          application->releaseNotes);
    }
    StackButtons();
    Show();
    return;
  }
  if (Callback) Callback(DialogResult::OK);
}

// The dialog is hidden and the result stored before the callback runs, so the callback finds it
// already closed and can read dialogResult.
void UpdateDialogUI::End(DialogResult result) {
  Hide();
  dialogResult = result;
  if (Callback) Callback(result);
}

void UpdateDialogUI::ContinueBtnClick() { End(DialogResult::OK); }
void UpdateDialogUI::CloseAppBtnClick() { End(DialogResult::CANCEL); }

void UpdateDialogUI::OpenWebBtnClick() {
  const auto& application = Instance::Api(*this).application;
  // Opens the folder that holds the package, not the package itself.
  if (application) Instance::Services(*this).app.OpenUrl(FolderOf(application->apkUrl));
  End(DialogResult::CANCEL);
}

void UpdateDialogUI::UpdateBtnClick() { StartTask(UpdateProcess()); }

// True means that the installer was opened, not that the package was installed.
bool UpdateDialogUI::LaunchApkInstaller(const std::string& apkPath) {
  Platform::Services& services = Instance::Services(*this);
  if (!services.app.InstallPackage(apkPath)) {
    services.log.Error("LaunchApkInstaller error: the installer could not be opened");
    return false;
  }
  return true;
}

Task UpdateDialogUI::UpdateProcess() {
  Platform::Services& services = Instance::Services(*this);
  const auto application = Instance::Api(*this).application;
  const std::string apkUrl = application ? application->apkUrl : std::string();
  bool allDone = false;
  bool finished = false;
  int step = 0;

  UpdatePanel->SetActive(true);
  Message->SetActive(false);
  Maintenance->SetActive(false);
  UpdateAppBtn->SetActive(false);
  ContinueBtn->SetActive(false);
  StackButtons();
  const std::string fileName = FileOf(apkUrl);
  Filename->SetText(fileName);
  ErrorValue->SetText("");
  ErrorValue->Parent()->SetActive(false);
  progressBar->SetFillAmount(0);
  services.files.MakeFolder(kUpdatesFolder);
  // Only a plain file name may become a path in private storage.
  const std::string path = services.files.PathOf(fileName, kUpdatesFolder);
  if (!path.empty()) services.files.Remove(fileName, kUpdatesFolder);

  while (!finished) {
    switch (step) {
      case 0: {
        std::shared_ptr<Platform::HttpTransfer> transfer;
        if (!path.empty()) {
          Platform::HttpRequest request;
          request.method = "GET";
          request.url = apkUrl;
          request.targetPath = path;
          request.applyDefaultHeaders = false;
          transfer = services.http.Send(request, nullptr);
        }
        while (transfer && !transfer->IsDone()) {
          const float progress = transfer->Progress();
          progressBar->SetFillAmount(progress < 0 ? 0 : progress > 1 ? 1 : progress);
          co_await NextFrame{};
        }
        progressBar->SetFillAmount(1);
        const Platform::HttpResponse failed = [&] {
          Platform::HttpResponse response;
          if (!transfer) {
            response.transportError = "No se puede guardar el archivo " + fileName;
            response.failure = Platform::TransportFailure::FileNotWritten;
          }
          return response;
        }();
        const Platform::HttpResponse& response = transfer ? transfer->Response() : failed;
        // Only a 2xx answer whose body was written whole is a package: a
        // redirect that was not followed leaves nothing worth installing.
        if (!response.IsSuccess()) {
          services.log.Error("APK Download Error: " + response.LogText());
          ErrorValue->SetText(response.ErrorText());
          step = 110;
        } else if (services.files.Exists(fileName, kUpdatesFolder)) {
          services.log.Info("APK Downloaded " + path);
          step = 1;
        } else {
          services.log.Error("APK file not found after download: " + path);
          ErrorValue->SetText("No se encontró el archivo descargado");
          step = 110;
        }
        transfer.reset();
        co_await NextFrame{};
        break;
      }
      case 1:
        services.log.Info("apk " + fileName + " descargado, abriendo");
        if (LaunchApkInstaller(path)) {
          step = 100;
        } else {
          ErrorValue->SetText(
              "No se pudo abrir el instalador.\n\nPruebe a descargarlo desde la web y abrirlo manualmente.");
          step = 110;
        }
        co_await NextFrame{};
        break;
      case 100:
        allDone = true;
        finished = true;
        co_await NextFrame{};
        break;
      default:  // 110
        ErrorValue->Parent()->SetActive(true);
        UpdateAppBtn->SetActive(true);
        // A failed download leaves an optional update optional.
        ContinueBtn->SetActive(_optionalUpdate);
        StackButtons();
        allDone = false;
        finished = true;
        co_await NextFrame{};
        break;
    }
  }
  if (allDone) End(DialogResult::CANCEL);
}

}  // namespace Velmora
