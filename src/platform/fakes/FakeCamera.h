#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Camera.h"

namespace Velmora::Fakes {

// A camera whose pictures a test hands over when it chooses.
class FakeCamera final : public Platform::Camera {
 public:
  bool IsPresent() const override { return present; }
  bool IsBusy() const override { return busy; }
  void TakePicture(int maxSize, std::function<void(const std::string& path)> done) override;
  Platform::ImagePtr LoadImage(const std::string& path, int maxSize) override;
  // Records the stamp fitted to a picture of `stampWidth` x `stampHeight`
  // and answers with the same path (as if stamped in place), or with none
  // while `stampFails`.
  std::string StampPicture(const std::string& path, const Platform::PictureStamp& stamp) override;

  // Completes the pending picture request with a path (empty: cancelled).
  // False when no request is pending.
  bool Finish(const std::string& path);
  bool HasPendingPicture() const { return static_cast<bool>(_pending); }

  bool present = true;
  bool busy = false;
  int lastMaxSize = 0;
  int pictureRequests = 0;
  // Every stamp asked for.
  struct Stamped {
    std::string path;
    Platform::StampBand band;
  };
  std::vector<Stamped> stamped;
  int stampWidth = 1600;
  int stampHeight = 1200;
  bool stampFails = false;
  // Images LoadImage answers, by path.
  std::map<std::string, Platform::ImagePtr> images;

 private:
  std::function<void(const std::string&)> _pending;
};

}  // namespace Velmora::Fakes
