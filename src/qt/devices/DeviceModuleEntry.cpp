// The device library's entry point: the one symbol it exports.

#include <memory>

#include "qt/devices/DeviceCamera.h"
#include "qt/devices/DevicePositionSource.h"
#include "qt/platform/DeviceModule.h"

namespace Velmora::QtPlatform {
namespace {

// Holds no state of its own: each call makes a new object, which the caller owns.
class Devices final : public DeviceModule {
 public:
  bool HasCamera() override { return DeviceCamera::DeviceAvailable(); }
  std::unique_ptr<Platform::Camera> MakeCamera(Viewfinder& viewfinder, Log& log) override {
    return std::make_unique<DeviceCamera>(viewfinder, log);
  }
  std::unique_ptr<Platform::PositionSource> MakePositionSource(Log& log) override {
    return std::make_unique<DevicePositionSource>(log);
  }
};

}  // namespace
}  // namespace Velmora::QtPlatform

// C linkage keeps the name unmangled, so that DeviceLibrary can resolve it by its text. The module
// is a static made at the first call, so callers must not delete it.
extern "C" __attribute__((visibility("default"))) Velmora::QtPlatform::DeviceModule* velmora_device_module() {
  static Velmora::QtPlatform::Devices devices;
  return &devices;
}
