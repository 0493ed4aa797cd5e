#pragma once

#include <string>

#include "core/Log.h"
#include "platform/AppServices.h"

namespace Velmora::QtPlatform {

// Version text, quitting, the browser, sharing files and the system
// installer on Qt.
class QtAppServices final : public Platform::AppServices {
 public:
  // What ShareFile does: open the file with the desktop's own application
  // for it, or (under automation, where nobody would close that
  // application) only log its path.
  enum class Sharing { Open, LogOnly };

  // `versionOverride` replaces the build's version text when not empty.
  explicit QtAppServices(Log& log, std::string versionOverride = {}, Sharing sharing = Sharing::Open);

  std::string VersionText() const override;
  void Quit() override;
  bool OpenUrl(const std::string& url) override;
  bool ShareFile(const std::string& path, const std::string& mime) override;
  // Only Android has an installer to hand a package to; false elsewhere.
  bool InstallPackage(const std::string& path) override;
  char DecimalSeparator() const override;

 private:
  Log& _log;
  std::string _version;
  Sharing _sharing;
};

}  // namespace Velmora::QtPlatform
