/*
 * Stands in for the app's system services with settable answers. Calls that open, share or install
 * leave their arguments in public lists, and quitting only raises a counter, so a test sets the
 * answers first and reads the records afterwards.
 */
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
  bool ShareFile(const std::string& path, const std::string& mime) override {
    // Recorded whatever the answer, so a refused share still shows up here.
    shared.push_back({path, mime});
    return shareResult;
  }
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
  struct Shared {
    std::string path;
    std::string mime;
  };
  std::vector<Shared> shared;
  bool shareResult = true;
  bool installResult = true;
};

}  // namespace Velmora::Fakes
