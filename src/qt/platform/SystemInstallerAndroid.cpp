/*
 * Reaches the installer through JNI: it fetches the Android context, turns the path into a Java
 * string and calls a static Java method, whose boolean becomes the result.
 */
#include <QJniEnvironment>
#include <QJniObject>
#include <QtCore/qcoreapplication_platform.h>

#include "qt/platform/QtStrings.h"
#include "qt/platform/SystemInstaller.h"

namespace Velmora::QtPlatform {

// The app's own Java component hands the package to the system installer.
bool SystemInstaller::Install(const std::string& path, Log& log) {
  QJniObject activity = QNativeInterface::QAndroidApplication::context();
  if (!activity.isValid()) {
    log.Error("InstallPackage: no Android activity");
    return false;
  }
  const QJniObject javaPath = QJniObject::fromString(ToQString(path));
  // The signature has to match the Java method: an Activity and a String in, a boolean (Z) out. It
  // is looked up at run time, so a renamed class or method still compiles here.
  const jboolean opened = QJniObject::callStaticMethod<jboolean>(
      "com/velmora/duvurazazaziv/ApkInstaller", "InstallApk", "(Landroid/app/Activity;Ljava/lang/String;)Z",
      activity.object(), javaPath.object<jstring>());
  QJniEnvironment env;
  // JNI permits few calls while an exception is pending, so one is cleared before returning.
  if (env.checkAndClearExceptions()) {
    log.Error("InstallPackage: the installer component failed");
    return false;
  }
  return opened;
}

}  // namespace Velmora::QtPlatform
