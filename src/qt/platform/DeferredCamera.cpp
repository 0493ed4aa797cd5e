#include "qt/platform/DeferredCamera.h"

namespace Velmora::QtPlatform {

void DeferredCamera::TakePicture(int maxSize, std::function<void(const std::string& path)> done) {
  if (_camera == nullptr) _camera = _choose();
  _camera->TakePicture(maxSize, std::move(done));
}

// Every camera loads an image file the same way.
Platform::ImagePtr DeferredCamera::LoadImage(const std::string& path, int maxSize) {
  return _decoder.DecodeFile(path, maxSize);
}

}  // namespace Velmora::QtPlatform
