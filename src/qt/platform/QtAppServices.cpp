#include "qt/platform/QtAppServices.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLocale>
#include <QUrl>

#if defined(Q_OS_ANDROID)
#include <QJniEnvironment>
#include <QJniObject>
#include <QtCore/qcoreapplication_platform.h>
#endif

#include "qt/platform/QtStrings.h"

namespace Velmora::QtPlatform {

QtAppServices::QtAppServices(Log& log, std::string versionOverride)
    : _log(log), _version(versionOverride.empty() ? std::string(VELMORA_VERSION_TEXT) : std::move(versionOverride)) {}

std::string QtAppServices::VersionText() const { return _version; }

void QtAppServices::Quit() { QCoreApplication::quit(); }

bool QtAppServices::OpenUrl(const std::string& url) {
  const QUrl parsed(ToQString(url), QUrl::StrictMode);
  const QString scheme = parsed.scheme().toLower();
  if (!parsed.isValid() || (scheme != "http" && scheme != "https") || parsed.host().isEmpty()) {
    _log.Warning("Not opened in the browser: not an http or https address");
    return false;
  }
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
    _log.Warning("Not opened in the browser: the app runs without a window system");
    return false;
  }
  return QDesktopServices::openUrl(parsed);
}

bool QtAppServices::InstallPackage(const std::string& path) {
#if defined(Q_OS_ANDROID)
  // The app's own Java component hands the package to the system installer.
  QJniObject activity = QNativeInterface::QAndroidApplication::context();
  if (!activity.isValid()) {
    _log.Error("InstallPackage: no Android activity");
    return false;
  }
  const QJniObject javaPath = QJniObject::fromString(ToQString(path));
  const jboolean opened = QJniObject::callStaticMethod<jboolean>(
      "com/velmora/duvurazazaziv/ApkInstaller", "InstallApk", "(Landroid/app/Activity;Ljava/lang/String;)Z",
      activity.object(), javaPath.object<jstring>());
  QJniEnvironment env;
  if (env.checkAndClearExceptions()) {
    _log.Error("InstallPackage: the installer component failed");
    return false;
  }
  return opened;
#else
  _log.Info("InstallPackage: no system installer on this platform for " + path);
  return false;
#endif
}

char QtAppServices::DecimalSeparator() const {
  const QString point = QLocale::system().decimalPoint();
  if (point == QLatin1String(".")) return '.';
  return ',';
}

}  // namespace Velmora::QtPlatform
