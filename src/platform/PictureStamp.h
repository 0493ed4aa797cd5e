#pragma once

#include <string>
#include <vector>

namespace Velmora::Platform {

// The band of text a stamped picture gets over its bottom-left corner, in
// the picture's pixels: white text in the app's typeface (DejaVu Sans,
// regular) on black at `opacity`.
struct StampBand {
  std::vector<std::string> lines;  // top to bottom, each fitting the band
  int fontPixels = 0;              // the typeface's pixel size
  int lineHeight = 0;              // from one line's top to the next
  int padding = 0;                 // between the band's edges and the text
  int width = 0;                   // from the picture's left edge
  int height = 0;                  // up from the picture's bottom edge
  float opacity = 1;               // of the black behind the text
};

// What a camera stamps on a picture: its texts, decided by the app and
// fitted to a picture of whatever size the camera has.
class PictureStamp {
 public:
  // The band for an upright picture of `width` x `height` pixels.
  virtual StampBand Fit(int width, int height) const = 0;

 protected:
  ~PictureStamp() = default;
};

}  // namespace Velmora::Platform
