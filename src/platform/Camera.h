#pragma once

#include <functional>
#include <string>

#include "platform/Image.h"
#include "platform/PictureStamp.h"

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
  // The picture at `path` written anew as a JPEG, upright (the camera's
  // orientation applied to the pixels), with `stamp` drawn into its
  // bottom-left corner: the new file's path, or empty (the reason logged)
  // when it cannot be stamped. A picture the camera made itself goes once
  // stamped; any other file is left as it was.
  virtual std::string StampPicture(const std::string& path, const PictureStamp& stamp) = 0;
};

}  // namespace Velmora::Platform
