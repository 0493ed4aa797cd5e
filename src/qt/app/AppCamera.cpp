/*
 * Picks one camera implementation and keeps the viewfinder or chooser it works with alive beside
 * it. Automation is tested first, so it gets the scripted camera even when files are asked for;
 * the next two branches settle at once on no camera or the file chooser. The last wraps the choice
 * in a deferred camera, whose callback asks the device library and falls back to the chooser.
 */
#include "qt/app/AppCamera.h"

#include "qt/app/MirrorImageChooser.h"
#include "qt/app/MirrorViewfinder.h"
#include "qt/platform/AbsentCamera.h"
#include "qt/platform/DeferredCamera.h"
#include "qt/platform/DeviceLibrary.h"
#include "qt/platform/FileChooserCamera.h"
#include "qt/platform/ScriptedCamera.h"

namespace Velmora::App {

AppCamera::AppCamera(const AppOptions& options, SceneMirror* mirror, QtPlatform::DeviceLibrary& devices, Log& log) {
  if (options.automation) {
    auto scripted = std::make_unique<QtPlatform::ScriptedCamera>(log);
    if (options.camera == CameraOption::None) scripted->SetMode(QtPlatform::ScriptedCamera::Mode::Absent);
    _scripted = scripted.get();
    _camera = std::move(scripted);
    log.Info("Camera: scripted by automation");
  } else if (options.camera == CameraOption::None || mirror == nullptr) {
    _camera = std::make_unique<QtPlatform::AbsentCamera>();
    log.Info("Camera: none");
  } else if (options.camera == CameraOption::Files) {
    _camera = Chooser(*mirror, log);
  } else {
    // The callback runs after the constructor has returned, so the mirror, the device library and
    // the log must still exist then.
    _camera = std::make_unique<QtPlatform::DeferredCamera>([this, mirror, &devices, &log] {
      QtPlatform::DeviceModule* module = devices.Module();
      if (module == nullptr || !module->HasCamera()) return Chooser(*mirror, log);
      _viewfinder = std::make_unique<MirrorViewfinder>(*mirror);
      log.Info("Camera: the device's camera");
      return module->MakeCamera(*_viewfinder, log);
    });
    log.Info("Camera: the device's camera where there is one, chosen at the first picture");
  }
}

// The camera first: it may still hold its viewfinder or chooser.
AppCamera::~AppCamera() { _camera.reset(); }

std::unique_ptr<Platform::Camera> AppCamera::Chooser(SceneMirror& mirror, Log& log) {
  // Held in a member because the camera returned below is given the chooser by reference.
  _chooser = std::make_unique<MirrorImageChooser>(mirror);
  log.Info("Camera: an image file chooser");
  return std::make_unique<QtPlatform::FileChooserCamera>(*_chooser, log);
}

}  // namespace Velmora::App
