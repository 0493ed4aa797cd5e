/*
 * Answers the app's requests to the platform through Qt, from the version text and the decimal
 * sign to handing addresses and packages over to the system.
 */
#include "qt/platform/QtAppServices.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLocale>
#include <QUrl>

#include "qt/platform/QtStrings.h"
#include "qt/platform/SystemInstaller.h"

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
  // QDesktopServices needs a QGuiApplication; under a plain QCoreApplication, or with none, the
  // cast gives null.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
    _log.Warning("Not opened in the browser: the app runs without a window system");
    return false;
  }
  return QDesktopServices::openUrl(parsed);
}

bool QtAppServices::InstallPackage(const std::string& path) { return SystemInstaller::Install(path, _log); }

char QtAppServices::DecimalSeparator() const {
  const QString point = QLocale::system().decimalPoint();
  // Any sign but a point gives a comma, so the Arabic separator U+066B also comes back as ','.
  if (point == QLatin1String(".")) return '.';
  return ',';
}

}  // namespace Velmora::QtPlatform
