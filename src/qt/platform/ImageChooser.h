#pragma once

#include <functional>
#include <string>

namespace Velmora::QtPlatform {

// Lets the user pick an image file (a scanned receipt) where the device has
// no camera. The front end draws it.
class ImageChooser {
 public:
  virtual ~ImageChooser() = default;
  // `chosen` runs later, from the event loop, with the file's path, or empty
  // when the user backed out.
  virtual void Choose(std::function<void(const std::string& path)> chosen) = 0;
};

}  // namespace Velmora::QtPlatform
