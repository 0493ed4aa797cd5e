#pragma once

#include "platform/Image.h"

namespace Velmora::QtPlatform {

// JPEG and PNG decoding on QImage: the camera's orientation is applied, the
// longest side is scaled down to maxSide (aspect kept), pixels come out as
// RGBA 8 bits per channel.
class QtImageDecoder final : public Platform::ImageDecoder {
 public:
  Platform::ImagePtr Decode(const std::string& bytes, int maxSide) const override;
  // The same for an image file; empty when it cannot be read.
  Platform::ImagePtr DecodeFile(const std::string& path, int maxSide) const;
};

}  // namespace Velmora::QtPlatform
