#pragma once

#include <string>

#include "core/Log.h"

namespace Velmora::QtPlatform {

// Hands a downloaded package to the system installer. Each platform has its
// own source file (chosen by the build): Android's app component, and
// elsewhere none.
class SystemInstaller {
 public:
  // False when the package could not be handed over (or the platform has no
  // installer); the reason is logged.
  static bool Install(const std::string& path, Log& log);
};

}  // namespace Velmora::QtPlatform
