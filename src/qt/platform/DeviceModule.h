#pragma once

#include <memory>

#include "core/Log.h"
#include "platform/Camera.h"
#include "platform/PositionSource.h"
#include "qt/platform/Viewfinder.h"

namespace Velmora::QtPlatform {

// What the device library (libvelmora_devices, src/qt/devices) offers: the
// parts of the device that pull in heavy system libraries (Qt Multimedia
// with its media framework and sound server, Qt Positioning with its
// plugins) and that start-up never uses.
// The app loads it the first time it needs one of them (DeviceLibrary); the
// library and the app are built together, so the interface is plain C++.
// A further device is a further member here, made in the same library.
class DeviceModule {
 public:
  virtual ~DeviceModule() = default;
  // True when the system lists a video input.
  virtual bool HasCamera() = 0;
  // The default camera, showing its picture in `viewfinder`.
  virtual std::unique_ptr<Platform::Camera> MakeCamera(Viewfinder& viewfinder, Log& log) = 0;
  // The device's positioning: the system's default source, or one that
  // never looks where the system has none.
  virtual std::unique_ptr<Platform::PositionSource> MakePositionSource(Log& log) = 0;
};

// The library's one entry point, by this name.
inline constexpr const char* kDeviceModuleEntry = "velmora_device_module";
using DeviceModuleEntry = DeviceModule* (*)();

}  // namespace Velmora::QtPlatform
