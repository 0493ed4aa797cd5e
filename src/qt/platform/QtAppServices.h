#pragma once

#include <string>

#include "core/Log.h"
#include "platform/AppServices.h"

namespace Velmora::QtPlatform {

// Version text, quitting, the browser and the system installer on Qt.
class QtAppServices final : public Platform::AppServices {
 public:
  // `versionOverride` replaces the build's version text when not empty.
  explicit QtAppServices(Log& log, std::string versionOverride = {});

  std::string VersionText() const override;
  void Quit() override;
  bool OpenUrl(const std::string& url) override;
  // Only Android has an installer to hand a package to; false elsewhere.
  bool InstallPackage(const std::string& path) override;
  char DecimalSeparator() const override;

 private:
  Log& _log;
  std::string _version;
};

}  // namespace Velmora::QtPlatform
