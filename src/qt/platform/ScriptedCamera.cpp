/*
 * Plays the part of a camera with outcomes set in advance. SetMode chooses the outcome, and
 * TakePicture queues an answer, so the caller regains control before `done` runs. Until then
 * _pending makes the camera report busy.
 */
#include "qt/platform/ScriptedCamera.h"

#include <QFileInfo>
#include <QObject>

#include "qt/platform/QtStrings.h"

namespace Velmora::QtPlatform {

ScriptedCamera::ScriptedCamera(Log& log) : _log(log), _pictures(log), _context(std::make_unique<QObject>()) {}

ScriptedCamera::~ScriptedCamera() = default;

void ScriptedCamera::SetMode(Mode mode, std::string file) {
  _mode = mode;
  // A path given with another mode is dropped, so _file is filled only in File mode.
  _file = mode == Mode::File ? std::move(file) : std::string();
}

bool ScriptedCamera::SetMode(const std::string& mode, const std::string& file) {
  if (mode == "file") {
    SetMode(Mode::File, file);
  } else if (mode == "cancel") {
    SetMode(Mode::Cancel);
  } else if (mode == "absent") {
    SetMode(Mode::Absent);
  } else if (mode == "busy") {
    SetMode(Mode::Busy);
  } else {
    return false;
  }
  return true;
}

void ScriptedCamera::TakePicture(int, std::function<void(const std::string& path)> done) {
  _pending = true;
  // The queued call belongs to _context, so it is discarded when the camera is destroyed and never
  // runs with a dead `this`. The mode is read when the answer runs, so a SetMode made in between
  // decides the result.
  QMetaObject::invokeMethod(
      _context.get(),
      [this, done = std::move(done)] {
        // Cleared before `done` runs, so the callback can already ask for the next picture.
        _pending = false;
        const std::string path = _mode == Mode::File ? CopyPicture() : std::string();
        if (done) done(path);
      },
      Qt::QueuedConnection);
}

Platform::ImagePtr ScriptedCamera::LoadImage(const std::string& path, int maxSize) {
  return _decoder.DecodeFile(path, maxSize);
}

std::string ScriptedCamera::CopyPicture() {
  if (!QFileInfo(ToQString(_file)).isFile()) {
    _log.Warning("Scripted camera: no picture at " + _file);
    return _file;
  }
  std::string copy = _pictures.Copy(_file);
  if (copy.empty()) {
    _log.Warning("Scripted camera: the picture could not be copied from " + _file);
    return _file;
  }
  return copy;
}

}  // namespace Velmora::QtPlatform
