/*
 * Answers the app's requests to the desktop: its version, quitting, opening addresses and files,
 * and the decimal sign. Addresses and files are checked before they go to QDesktopServices, and a
 * refusal is logged and returned as false. Opening either one needs a window system, while sharing
 * in LogOnly mode does not.
 */
#include "qt/platform/QtAppServices.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QUrl>

#include "qt/platform/QtStrings.h"
#include "qt/platform/SystemInstaller.h"
#include "qt/platform/WindowSystem.h"

namespace Velmora::QtPlatform {

QtAppServices::QtAppServices(Log& log, std::string versionOverride, Sharing sharing)
    : _log(log),
      _version(versionOverride.empty() ? std::string(VELMORA_VERSION_TEXT) : std::move(versionOverride)),
      _sharing(sharing) {}

std::string QtAppServices::VersionText() const { return _version; }

void QtAppServices::Quit() { QCoreApplication::quit(); }

bool QtAppServices::OpenUrl(const std::string& url) {
  const QUrl parsed(ToQString(url), QUrl::StrictMode);
  const QString scheme = parsed.scheme().toLower();
  if (!parsed.isValid() || (scheme != "http" && scheme != "https") || parsed.host().isEmpty()) {
    _log.Warning("Not opened in the browser: not an http or https address");
    return false;
  }
  if (!HasWindowSystem()) {
    _log.Warning("Not opened in the browser: the app runs without a window system");
    return false;
  }
  return QDesktopServices::openUrl(parsed);
}

bool QtAppServices::ShareFile(const std::string& path, const std::string& mime) {
  const QFileInfo file(ToQString(path));
  if (!file.isAbsolute() || !file.isFile()) {
    _log.Warning("Not shared: no such file");
    return false;
  }
  // Decided before the window system is checked, so automation gets true for an existing file even
  // when running headless.
  if (_sharing == Sharing::LogOnly) {
    _log.Info("File to share (" + mime + "): " + path);
    return true;
  }
  if (!HasWindowSystem()) {
    _log.Warning("Not shared: the app runs without a window system");
    return false;
  }
  // The desktop has no share sheet: the file opens in its own application,
  // from which it can be printed or sent.
  if (QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()))) return true;
  _log.Warning("Not shared: no application opened " + path);
  return false;
}

bool QtAppServices::InstallPackage(const std::string& path) { return SystemInstaller::Install(path, _log); }

// Only '.' or ',' is returned: a system locale with any other decimal sign also gives ','.
char QtAppServices::DecimalSeparator() const {
  const QString point = QLocale::system().decimalPoint();
  if (point == QLatin1String(".")) return '.';
  return ',';
}

}  // namespace Velmora::QtPlatform
