#pragma once

#include <functional>

class QImage;

namespace Velmora::QtPlatform {

// The full-screen view of the device camera while a picture is being taken:
// the live picture, a capture button and a cancel button. The front end
// draws it; the camera feeds it.
class Viewfinder {
 public:
  virtual ~Viewfinder() = default;
  // Shows the view; `answered` runs with true when the driver captures and
  // false when they cancel (later, from the event loop).
  virtual void Open(std::function<void(bool capture)> answered) = 0;
  // The latest frame from the camera.
  virtual void ShowFrame(const QImage& frame) = 0;
  virtual void Close() = 0;
};

}  // namespace Velmora::QtPlatform
