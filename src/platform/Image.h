#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Velmora::Platform {

// Decoded pixels, RGBA 8 bits per channel, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

using ImagePtr = std::shared_ptr<const Image>;

class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;
  // JPEG or PNG bytes; the longest side is scaled down to at most maxSide.
  // Empty for bytes that are not an image.
  virtual ImagePtr Decode(const std::string& bytes, int maxSide) const = 0;
};

}  // namespace Velmora::Platform
