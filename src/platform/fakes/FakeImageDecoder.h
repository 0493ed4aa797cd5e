#pragma once

#include "platform/Image.h"

namespace Velmora::Fakes {

// Treats any bytes starting with the JPEG or PNG signature as a 4 x 3 image.
class FakeImageDecoder final : public Platform::ImageDecoder {
 public:
  Platform::ImagePtr Decode(const std::string& bytes, int maxSide) const override;
  mutable int decodeCount = 0;
  mutable int lastMaxSide = 0;
};

}  // namespace Velmora::Fakes
