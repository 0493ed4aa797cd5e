/*
 * Accepts no package: the path is logged as information and the answer is false.
 */
#include "qt/platform/SystemInstaller.h"

namespace Velmora::QtPlatform {

bool SystemInstaller::Install(const std::string& path, Log& log) {
  log.Info("InstallPackage: no system installer on this platform for " + path);
  return false;
}

}  // namespace Velmora::QtPlatform
