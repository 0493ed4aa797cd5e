/*
 * Checks only the leading signature bytes and decodes no pixels, so a truncated picture passes.
 * The call is recorded even when the bytes are rejected.
 */
#include "platform/fakes/FakeImageDecoder.h"

namespace Velmora::Fakes {

Platform::ImagePtr FakeImageDecoder::Decode(const std::string& bytes, int maxSide) const {
  ++decodeCount;
  lastMaxSide = maxSide;
  const bool jpeg = bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                    static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
  const bool png = bytes.rfind("\x89PNG", 0) == 0;
  if (!jpeg && !png) return nullptr;
  auto image = std::make_shared<Platform::Image>();
  image->width = 4;
  image->height = 3;
  // Three rows of four pixels at four bytes each: 48 bytes.
  image->rgba.assign(4 * 3 * 4, 0xFF);
  return image;
}

}  // namespace Velmora::Fakes
