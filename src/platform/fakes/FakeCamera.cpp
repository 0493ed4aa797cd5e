/*
 * Plays a camera by holding one picture request until Finish answers it, while images and stamps
 * are answered at once from the public fields.
 */
#include "platform/fakes/FakeCamera.h"

namespace Velmora::Fakes {

void FakeCamera::TakePicture(int maxSize, std::function<void(const std::string& path)> done) {
  lastMaxSize = maxSize;
  ++pictureRequests;
  _pending = std::move(done);
}

Platform::ImagePtr FakeCamera::LoadImage(const std::string& path, int maxSize) {
  lastMaxSize = maxSize;
  auto it = images.find(path);
  return it == images.end() ? nullptr : it->second;
}

std::string FakeCamera::StampPicture(const std::string& path, const Platform::PictureStamp& stamp) {
  stamped.push_back({path, stamp.Fit(stampWidth, stampHeight)});
  return stampFails ? std::string() : path;
}

bool FakeCamera::Finish(const std::string& path) {
  if (!_pending) return false;
  // Taken out before the call, so a completion that takes another picture leaves its new request
  // pending.
  auto done = std::move(_pending);
  _pending = nullptr;
  done(path);
  return true;
}

}  // namespace Velmora::Fakes
