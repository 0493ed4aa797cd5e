#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Camera.h"
#include "qt/platform/QtImageDecoder.h"

namespace Velmora::QtPlatform {

// A camera chosen at the first picture, so that nothing the choice needs is
// loaded before a driver takes one: until then it is present and idle, and
// images load without it.
class DeferredCamera final : public Platform::Camera {
 public:
  using Choice = std::function<std::unique_ptr<Platform::Camera>()>;
  explicit DeferredCamera(Choice choose) : _choose(std::move(choose)) {}

  bool IsPresent() const override { return _camera == nullptr || _camera->IsPresent(); }
  bool IsBusy() const override { return _camera != nullptr && _camera->IsBusy(); }
  void TakePicture(int maxSize, std::function<void(const std::string& path)> done) override;
  Platform::ImagePtr LoadImage(const std::string& path, int maxSize) override;
  // By the camera that took the picture.
  std::string StampPicture(const std::string& path, const Platform::PictureStamp& stamp) override {
    return _camera != nullptr ? _camera->StampPicture(path, stamp) : std::string();
  }

 private:
  Choice _choose;
  std::unique_ptr<Platform::Camera> _camera;
  QtImageDecoder _decoder;
};

}  // namespace Velmora::QtPlatform
