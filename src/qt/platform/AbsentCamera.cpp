/*
 * Answers each picture request with an empty path from the event loop, never inside the call, so
 * callers see the same order of events as with a real camera.
 */
#include "qt/platform/AbsentCamera.h"

#include <QObject>

namespace Velmora::QtPlatform {

AbsentCamera::AbsentCamera() : _context(std::make_unique<QObject>()) {}

AbsentCamera::~AbsentCamera() = default;

void AbsentCamera::TakePicture(int, std::function<void(const std::string& path)> done) {
  QMetaObject::invokeMethod(
      _context.get(), [done = std::move(done)] { if (done) done({}); }, Qt::QueuedConnection);
}

Platform::ImagePtr AbsentCamera::LoadImage(const std::string& path, int maxSize) {
  return _decoder.DecodeFile(path, maxSize);
}

}  // namespace Velmora::QtPlatform
