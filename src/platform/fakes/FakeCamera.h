#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/Camera.h"

namespace Velmora::Fakes {

// A camera whose pictures a test hands over when it chooses.
class FakeCamera final : public Platform::Camera {
 public:
  bool IsPresent() const override { return present; }
  bool IsBusy() const override { return busy; }
  void TakePicture(int maxSize, std::function<void(const std::string& path)> done) override;
  Platform::ImagePtr LoadImage(const std::string& path, int maxSize) override;

  // Completes the pending picture request with a path (empty: cancelled).
  // False when no request is pending.
  bool Finish(const std::string& path);
  bool HasPendingPicture() const { return static_cast<bool>(_pending); }

  bool present = true;
  bool busy = false;
  int lastMaxSize = 0;
  int pictureRequests = 0;
  // Images LoadImage answers, by path.
  std::map<std::string, Platform::ImagePtr> images;

 private:
  std::function<void(const std::string&)> _pending;
};

}  // namespace Velmora::Fakes
