#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Log.h"
#include "platform/Camera.h"
#include "qt/platform/PictureStore.h"
#include "qt/platform/QtImageDecoder.h"

class QObject;

namespace Velmora::QtPlatform {

// A camera whose next pictures are set by automation (or, on a desktop
// without a camera, none at all). Modes: `file` answers every picture with
// the path of a fresh copy of a given file (the path itself when that file
// cannot be read, so the app sees a missing picture); `cancel` answers with
// an empty path as a driver who backs out; `absent` is no camera; `busy` is a
// camera in use. Answers run later from the event loop.
class ScriptedCamera final : public Platform::Camera {
 public:
  enum class Mode { File, Cancel, Absent, Busy };

  explicit ScriptedCamera(Log& log);
  ~ScriptedCamera() override;

  void SetMode(Mode mode, std::string file = {});
  // "file", "cancel", "absent" or "busy"; false (mode unchanged) otherwise.
  bool SetMode(const std::string& mode, const std::string& file = {});
  Mode CurrentMode() const { return _mode; }

  bool IsPresent() const override { return _mode != Mode::Absent; }
  bool IsBusy() const override { return _mode == Mode::Busy || _pending; }
  void TakePicture(int maxSize, std::function<void(const std::string& path)> done) override;
  Platform::ImagePtr LoadImage(const std::string& path, int maxSize) override;
  std::string StampPicture(const std::string& path, const Platform::PictureStamp& stamp) override {
    return _pictures.Stamp(path, stamp);
  }

 private:
  std::string CopyPicture();

  Log& _log;
  Mode _mode = Mode::Absent;
  std::string _file;
  bool _pending = false;
  PictureStore _pictures;
  std::unique_ptr<QObject> _context;  // pending answers end with the camera
  QtImageDecoder _decoder;
};

}  // namespace Velmora::QtPlatform
