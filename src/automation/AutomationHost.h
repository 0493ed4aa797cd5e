#pragma once

#include <optional>
#include <string>

#include "automation/FrameStats.h"
#include "platform/PositionSource.h"

namespace Velmora::App {

// What the automation protocol needs from the running app beyond the scene.
class AutomationHost {
 public:
  virtual ~AutomationHost() = default;
  // "file" (with the picture's file), "cancel", "absent" or "busy" for the
  // next pictures; false for any other mode.
  virtual bool SetCameraMode(const std::string& mode, const std::string& file) = 0;
  // Where the device is for the next requests of a position: `fix` found a
  // moment after each (its time is then), or none for a device without
  // positioning. False where the position is not scripted.
  virtual bool SetPosition(const std::optional<Platform::PositionFix>& fix) {
    (void)fix;
    return false;
  }
  // Writes a PNG of the window as it is now; false with the reason when
  // there is no window or the file cannot be written.
  virtual bool Screenshot(const std::string& file, std::string& error) = 0;
  // Ends the app after the answer that asked for it has been written.
  virtual void Quit() = 0;
  // The frame figures so far, counted anew afterwards when `reset`; nothing
  // where the host does not count frames.
  virtual std::optional<FrameStats::Summary> TakeFrameStats(bool reset) {
    (void)reset;
    return std::nullopt;
  }
};

}  // namespace Velmora::App
