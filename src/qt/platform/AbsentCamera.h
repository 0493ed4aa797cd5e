#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Camera.h"
#include "qt/platform/QtImageDecoder.h"

class QObject;

namespace Velmora::QtPlatform {

// A device without a camera (--camera none, or no window to show one in):
// the forms say so when the driver asks for a photo.
class AbsentCamera final : public Platform::Camera {
 public:
  AbsentCamera();
  ~AbsentCamera() override;

  bool IsPresent() const override { return false; }
  bool IsBusy() const override { return false; }
  // Answers later with an empty path, as a cancelled picture.
  void TakePicture(int maxSize, std::function<void(const std::string& path)> done) override;
  Platform::ImagePtr LoadImage(const std::string& path, int maxSize) override;
  // It never hands a picture over.
  std::string StampPicture(const std::string&, const Platform::PictureStamp&) override { return {}; }

 private:
  std::unique_ptr<QObject> _context;  // pending answers end with the camera
  QtImageDecoder _decoder;
};

}  // namespace Velmora::QtPlatform
