#pragma once

#include <functional>
#include <string>

#include "platform/Image.h"

namespace Velmora::Platform {

class Camera {
 public:
  virtual ~Camera() = default;
  virtual bool IsPresent() const = 0;
  virtual bool IsBusy() const = 0;
  // Takes a JPEG picture with the default camera, longest side at most
  // maxSize; `done` receives the picture's path, or empty when cancelled.
  // It runs later, never inside the call.
  virtual void TakePicture(int maxSize, std::function<void(const std::string& path)> done) = 0;
  // Loads an image file, longest side at most maxSize; empty on failure.
  virtual ImagePtr LoadImage(const std::string& path, int maxSize) = 0;
};

}  // namespace Velmora::Platform
