#pragma once

#include <string>

namespace Velmora::Platform {

class AppServices {
 public:
  virtual ~AppServices() = default;
  // The running application's version text.
  virtual std::string VersionText() const = 0;
  virtual void Quit() = 0;
  // Opens an http or https address in the browser; false for anything else.
  virtual bool OpenUrl(const std::string& url) = 0;
  // Hands a file of private storage to the system for the user to share or
  // open (`mime` says what it is); false when nothing could take it.
  virtual bool ShareFile(const std::string& path, const std::string& mime) = 0;
  // Hands a downloaded package to the system installer; true when opened.
  virtual bool InstallPackage(const std::string& path) = 0;
  // The decimal separator of the device's current number format.
  virtual char DecimalSeparator() const { return ','; }
};

}  // namespace Velmora::Platform
