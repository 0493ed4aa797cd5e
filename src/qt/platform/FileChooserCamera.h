#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Log.h"
#include "platform/Camera.h"
#include "qt/platform/ImageChooser.h"
#include "qt/platform/PictureStore.h"
#include "qt/platform/QtImageDecoder.h"

class QObject;

namespace Velmora::QtPlatform {

// The camera of a device that has none: the driver picks an image file (a
// scanned receipt), which is handed over as a JPEG with its longest side at
// most the size asked for, like a picture taken with a camera.
class FileChooserCamera final : public Platform::Camera {
 public:
  FileChooserCamera(ImageChooser& chooser, Log& log);
  ~FileChooserCamera() override;

  bool IsPresent() const override { return true; }
  // While the chooser is open.
  bool IsBusy() const override { return _choosing; }
  // The chosen image as a fresh JPEG; empty when the driver backed out. A
  // file that is not an image comes back as its own path, so the form says
  // it cannot load it.
  void TakePicture(int maxSize, std::function<void(const std::string& path)> done) override;
  Platform::ImagePtr LoadImage(const std::string& path, int maxSize) override;
  std::string StampPicture(const std::string& path, const Platform::PictureStamp& stamp) override {
    return _pictures.Stamp(path, stamp);
  }

 private:
  std::string Prepare(const std::string& chosen, int maxSize);

  ImageChooser& _chooser;
  Log& _log;
  PictureStore _pictures;
  QtImageDecoder _decoder;
  bool _choosing = false;
  std::unique_ptr<QObject> _context;  // pending answers end with the camera
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Velmora::QtPlatform
