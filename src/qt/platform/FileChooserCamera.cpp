/*
 * Turns a chosen file into a picture request's answer: the chooser gives a path, Prepare makes a
 * JPEG of it, and the result is queued on _context. _choosing admits one request at a time, and a
 * second one gets an empty path.
 */
#include "qt/platform/FileChooserCamera.h"

#include <QImage>
#include <QImageReader>
#include <QObject>

#include "qt/platform/QtStrings.h"

namespace Velmora::QtPlatform {

FileChooserCamera::FileChooserCamera(ImageChooser& chooser, Log& log)
    : _chooser(chooser), _log(log), _pictures(log), _context(std::make_unique<QObject>()) {}

FileChooserCamera::~FileChooserCamera() = default;

void FileChooserCamera::TakePicture(int maxSize, std::function<void(const std::string& path)> done) {
  auto answer = [this](std::function<void(const std::string&)> done, std::string path) {
    // Never inside the call, whatever the chooser does.
    QMetaObject::invokeMethod(
        _context.get(), [done = std::move(done), path = std::move(path)] { if (done) done(path); },
        Qt::QueuedConnection);
  };
  if (_choosing) {
    answer(std::move(done), {});
    return;
  }
  _choosing = true;
  // The chooser may call back after this camera is gone; the weak pointer tells without touching
  // this.
  std::weak_ptr<bool> alive = _alive;
  _chooser.Choose([this, alive, maxSize, done = std::move(done), answer](const std::string& chosen) mutable {
    if (alive.expired()) return;  // the camera went first
    // Cleared before the answer is queued, so done may ask for another picture.
    _choosing = false;
    answer(std::move(done), chosen.empty() ? std::string() : Prepare(chosen, maxSize));
  });
}

std::string FileChooserCamera::Prepare(const std::string& chosen, int maxSize) {
  QImageReader reader(ToQString(chosen));
  // Applies the orientation stored in the file, so the saved pixels are upright.
  reader.setAutoTransform(true);
  const QImage image = reader.read();
  if (image.isNull()) {
    _log.Warning("Image chooser: the chosen file is not an image (" + ToStd(reader.errorString()) + ")");
    return chosen;
  }
  return _pictures.SaveJpeg(image, maxSize);
}

Platform::ImagePtr FileChooserCamera::LoadImage(const std::string& path, int maxSize) {
  return _decoder.DecodeFile(path, maxSize);
}

}  // namespace Velmora::QtPlatform
