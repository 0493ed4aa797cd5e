// The velmora executable: reads the command line, makes the Qt adapters of
// the platform, the scene and the app, the window that mirrors the scene (or
// none with --headless) and the automation channel, and runs the event loop.

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QQuickStyle>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "api/ServerRoots.h"
#include "api/StorageKeys.h"
#include "core/Clock.h"
#include "platform/Services.h"
#include "qt/app/AppCamera.h"
#include "qt/app/AppFonts.h"
#include "qt/app/AppTranslations.h"
#include "automation/AppOptions.h"
#include "qt/app/AutomationChannel.h"
#include "qt/app/FrameLoop.h"
#include "qt/app/QuitOnSignals.h"
#include "qt/app/SceneMirror.h"
#include "qt/app/StartupTimes.h"
#include "qt/platform/DeferredPositionSource.h"
#include "qt/platform/DeviceLibrary.h"
#include "qt/platform/KeychainSecureStore.h"
#include "qt/platform/QtAppServices.h"
#include "qt/platform/QtFiles.h"
#include "qt/platform/QtHttpClient.h"
#include "qt/platform/QtImageDecoder.h"
#include "qt/platform/QtLog.h"
#include "qt/platform/QtPdfPainter.h"
#include "qt/platform/QtSettingsStore.h"
#include "qt/platform/QtSnapshotStore.h"
#include "qt/platform/RendererChoice.h"
#include "qt/platform/ScriptedPositionSource.h"
#include "qt/platform/SqlOutboxStore.h"
#include "scene/Runtime.h"
#include "ui/shell/Application.h"

using namespace Velmora;

namespace {

// Picks the application class. Headless runs get a QCoreApplication, which needs no display;
// otherwise the renderer choice and the Quick Controls style are set first, because the style has
// to be chosen before any QML that uses Controls is loaded. Qt keeps the reference to argc, so it
// must outlive the returned object.
std::unique_ptr<QCoreApplication> MakeQtApplication(int& argc, char** argv, bool headless) {
  if (headless) return std::make_unique<QCoreApplication>(argc, argv);
  QtPlatform::RendererChoice::Apply();
  QQuickStyle::setStyle(QStringLiteral("Basic"));
  return std::make_unique<QGuiApplication>(argc, argv);
}

// Big blocks (a long reply's body, its parts being read, a photo) go back to
// the system when freed. By default the C library raises that threshold to
// the size of the last big block freed, after which such blocks stay in the
// heap: the app would keep the memory of its biggest moment.
void ReturnBigBlocks() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

// Starts from the roots of the build and replaces just those given on the command line; an empty
// option leaves the built-in root.
ServerRoots RootsFrom(const App::AppOptions& options) {
  ServerRoots roots = ServerRoots::FromBuild();
  if (!options.prodRoot.empty()) roots.production = options.prodRoot;
  if (!options.devRoot.empty()) roots.development = options.devRoot;
  return roots;
}

}  // namespace

int main(int argc, char** argv) {
  App::StartupTimes startup;
  startup.MainEntered();
  ReturnBigBlocks();
  const App::ParsedOptions parsed = App::ParseAppOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "velmora: %s\n(velmora --help lists the options)\n", parsed.error.c_str());
    return 2;
  }
  const App::AppOptions& options = parsed.options;
  if (options.help) {
    std::fputs(App::AppUsage().c_str(), stdout);
    return 0;
  }

  std::unique_ptr<QCoreApplication> qtApp = MakeQtApplication(argc, argv, options.headless);
  startup.QtStarted();
  QCoreApplication::setApplicationName(QStringLiteral("velmora"));
  QCoreApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION_TEXT));
  App::QuitOnSignals quitOnSignals;

  QtPlatform::QtLog log;
  // The key store answers over the session bus: its reads go on while the
  // app is built and its first frame shown; the frames after the first wait
  // for them (no screen reads the store before the one-second welcome).
  QtPlatform::KeychainSecureStore secure({StorageKeys::kSecureKeys.begin(), StorageKeys::kSecureKeys.end()}, log);
  App::FrameLoop* frameLoop = nullptr;
  secure.StartLoading([&frameLoop] {
    if (frameLoop != nullptr) frameLoop->Resume();
  });
  if (!options.headless) {
    App::LoadAppFonts(log);
    // Only a window has Qt's own dialogs to translate.
    App::InstallSpanishTranslations(*qtApp, log);
  }
  const std::string dataDir = options.dataDir.empty() ? QtPlatform::QtFiles::DefaultDirectory() : options.dataDir;
  QDir().mkpath(QString::fromStdString(dataDir));

  QtPlatform::QtHttpOptions httpOptions;
  httpOptions.extraCaFile = options.caFile;
  httpOptions.appVersion = options.versionText;
  QtPlatform::QtHttpClient http(log, httpOptions);
  QtPlatform::QtSettingsStore settings(dataDir, log);
  QtPlatform::QtFiles files(dataDir);
  QtPlatform::QtImageDecoder images;
  QtPlatform::QtAppServices appServices(
      log, options.versionText,
      options.automation ? QtPlatform::QtAppServices::Sharing::LogOnly : QtPlatform::QtAppServices::Sharing::Open);
  QtPlatform::QtPdfPainter pdf(log);
  // Opened at its first use, once a session is in place.
  QtPlatform::SqlOutboxStore outbox(dataDir, log);
  QtPlatform::QtSnapshotStore snapshots(files.PrivateDirectory(), log);
  SystemClock clock;
  Scene::Runtime runtime(&clock, &log);

  // The window first: the camera draws its viewfinder or chooser in it.
  std::unique_ptr<App::SceneMirror> mirror;
  if (!options.headless) {
    mirror = std::make_unique<App::SceneMirror>(runtime, log, options.windowWidth, options.windowHeight);
    if (!mirror->IsReady()) return 1;
  }
  // Loaded the first time a device part is used, never at start-up.
  QtPlatform::DeviceLibrary devices(log);
  auto camera = std::make_unique<App::AppCamera>(options, mirror.get(), devices, log);
  // Positioning: scripted under automation, otherwise the device's, made at
  // the first photo.
  QtPlatform::ScriptedPositionSource scriptedPosition(clock);
  QtPlatform::DeferredPositionSource devicePosition([&devices, &log]() -> std::unique_ptr<Platform::PositionSource> {
    QtPlatform::DeviceModule* module = devices.Module();
    return module != nullptr ? module->MakePositionSource(log) : nullptr;
  });
  Platform::PositionSource& position =
      options.automation ? static_cast<Platform::PositionSource&>(scriptedPosition) : devicePosition;
  Platform::Services services{http, settings, secure, files,  camera->Camera(), images,  appServices,
                              log,  clock,    pdf,    outbox, snapshots,        position};
  auto app = std::make_unique<Application>(runtime, services, RootsFrom(options),
                                           options.development ? StartServer::Development : StartServer::Stored);

  std::unique_ptr<App::AutomationChannel> automation;
  if (options.automation) {
    automation =
        std::make_unique<App::AutomationChannel>(runtime, *camera->Scripted(), scriptedPosition, mirror.get(), log);
  }

  App::FrameLoop frames(runtime, log, [&] {
    if (mirror) {
      mirror->Sync();
    } else if (runtime.HasChanges()) {
      runtime.TakeChanges();  // nobody shows them
    }
    if (automation) automation->Frame();
  });
  frameLoop = &frames;
  if (automation) automation->CountFramesOf(frames);
  bool rendered = false;
  if (mirror) {
    mirror->OnRendered([&](double ms) {
      frames.Stats().Render(ms);
      if (rendered) return;
      rendered = true;
      startup.FirstRender();
      log.Info(startup.Line());
    });
  }
  QObject::connect(qtApp.get(), &QCoreApplication::aboutToQuit, qtApp.get(), [&] {
    frames.Stop();
    if (!secure.Flush(3000)) log.Warning("Some session keys were still being written at exit");
  });

  // The first frame (at once) hides the screens that are not shown before
  // the mirror makes their items.
  startup.AppBuilt();
  if (mirror) mirror->Show();
  frames.Start(!secure.IsLoaded());
  startup.FirstFrame();
  if (!mirror) log.Info(startup.Line());
  const int status = qtApp->exec();

  automation.reset();
  app.reset();  // before the runtime
  camera.reset();  // before the window it draws in
  mirror.reset();
  return status;
}
