#pragma once

#include <memory>

#include "automation/AppOptions.h"
#include "core/Log.h"

namespace Velmora::Platform {
class Camera;
}
namespace Velmora::QtPlatform {
class DeviceLibrary;
class ScriptedCamera;
class Viewfinder;
class ImageChooser;
}  // namespace Velmora::QtPlatform

namespace Velmora::App {

class SceneMirror;

// The camera the app hands to the screens, chosen at run time: the scripted
// camera under automation (its `camera` command sets what pictures are);
// none with --camera none or without a window to show one in; an image file
// chooser with --camera files; otherwise, at the first picture, the device's
// camera with its viewfinder where the device library finds one, and the
// chooser where it finds none. Only that last choice loads the library.
class AppCamera {
 public:
  // `mirror` is null without a window (--headless).
  AppCamera(const AppOptions& options, SceneMirror* mirror, QtPlatform::DeviceLibrary& devices, Log& log);
  ~AppCamera();
  AppCamera(const AppCamera&) = delete;
  AppCamera& operator=(const AppCamera&) = delete;

  Platform::Camera& Camera() { return *_camera; }
  // The scripted camera, under automation only.
  QtPlatform::ScriptedCamera* Scripted() { return _scripted; }

 private:
  std::unique_ptr<Platform::Camera> Chooser(SceneMirror& mirror, Log& log);

  std::unique_ptr<QtPlatform::Viewfinder> _viewfinder;
  std::unique_ptr<QtPlatform::ImageChooser> _chooser;
  std::unique_ptr<Platform::Camera> _camera;
  QtPlatform::ScriptedCamera* _scripted = nullptr;
};

}  // namespace Velmora::App
