#pragma once

#include <string>
#include <vector>

#include "platform/AppServices.h"

namespace Velmora::Fakes {

class FakeAppServices final : public Platform::AppServices {
 public:
  std::string VersionText() const override { return version; }
  void Quit() override { ++quitCount; }
  bool OpenUrl(const std::string& url) override;
  bool InstallPackage(const std::string& path) override {
    installed.push_back(path);
    return installResult;
  }

  char DecimalSeparator() const override { return decimalSeparator; }

  std::string version = "1.0.0";
  char decimalSeparator = ',';
  int quitCount = 0;
  std::vector<std::string> openedUrls;
  bool hasBrowser = true;  // false: no address opens
  std::vector<std::string> installed;
  bool installResult = true;
};

}  // namespace Velmora::Fakes
