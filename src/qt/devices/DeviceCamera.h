#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Log.h"
#include "platform/Camera.h"
#include "qt/platform/PictureStore.h"
#include "qt/platform/QtImageDecoder.h"
#include "qt/platform/Viewfinder.h"

class QObject;

namespace Velmora::QtPlatform {

// The device's default camera through Qt Multimedia. A picture request
// opens the full-screen viewfinder with the live picture; capture hands the
// picture over as a JPEG (longest side at most the size asked for), cancel
// or a camera failure as an empty path. The camera runs only while the
// viewfinder is open.
class DeviceCamera final : public Platform::Camera {
 public:
  DeviceCamera(Viewfinder& viewfinder, Log& log);
  ~DeviceCamera() override;

  // True when the system lists a video input.
  static bool DeviceAvailable();

  bool IsPresent() const override { return DeviceAvailable(); }
  // While the viewfinder is open.
  bool IsBusy() const override { return _capture != nullptr; }
  void TakePicture(int maxSize, std::function<void(const std::string& path)> done) override;
  Platform::ImagePtr LoadImage(const std::string& path, int maxSize) override;
  std::string StampPicture(const std::string& path, const Platform::PictureStamp& stamp) override {
    return _pictures.Stamp(path, stamp);
  }

 private:
  struct Capture;

  // Ends the request with that path (later, from the event loop).
  void Finish(const std::string& path);

  Viewfinder& _viewfinder;
  Log& _log;
  PictureStore _pictures;
  QtImageDecoder _decoder;
  std::unique_ptr<Capture> _capture;
  std::unique_ptr<QObject> _context;  // pending answers end with the camera
};

}  // namespace Velmora::QtPlatform
