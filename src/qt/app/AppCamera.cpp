/*
 * Picks one camera at construction from the options, the window and the device. The order of the
 * tests is the precedence: automation comes first, and the device is looked for only under Auto. A
 * viewfinder or chooser is made before the camera that takes it by reference.
 */
#include "qt/app/AppCamera.h"

#include "qt/app/MirrorImageChooser.h"
#include "qt/app/MirrorViewfinder.h"
#include "qt/platform/AbsentCamera.h"
#include "qt/platform/DeviceCamera.h"
#include "qt/platform/FileChooserCamera.h"
#include "qt/platform/ScriptedCamera.h"

namespace Velmora::App {

AppCamera::AppCamera(const AppOptions& options, SceneMirror* mirror, Log& log) {
  if (options.automation) {
    auto scripted = std::make_unique<QtPlatform::ScriptedCamera>(log);
    // The scripted camera is made even for no camera, so Scripted() stays non-null under
    // automation.
    if (options.camera == CameraOption::None) scripted->SetMode(QtPlatform::ScriptedCamera::Mode::Absent);
    // Taken before the move, which leaves `scripted` null.
    _scripted = scripted.get();
    _camera = std::move(scripted);
    log.Info("Camera: scripted by automation");
  } else if (options.camera == CameraOption::None || mirror == nullptr) {
    _camera = std::make_unique<QtPlatform::AbsentCamera>();
    log.Info("Camera: none");
  } else if (options.camera == CameraOption::Auto && QtPlatform::DeviceCamera::DeviceAvailable()) {
    _viewfinder = std::make_unique<MirrorViewfinder>(*mirror);
    _camera = std::make_unique<QtPlatform::DeviceCamera>(*_viewfinder, log);
    log.Info("Camera: the device's camera");
  } else {
    _chooser = std::make_unique<MirrorImageChooser>(*mirror);
    _camera = std::make_unique<QtPlatform::FileChooserCamera>(*_chooser, log);
    log.Info("Camera: an image file chooser");
  }
}

// The camera first: it may still hold its viewfinder or chooser.
AppCamera::~AppCamera() { _camera.reset(); }

}  // namespace Velmora::App
