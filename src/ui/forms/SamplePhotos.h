#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Velmora {

namespace Platform {
class Files;
}

// The five pictures of the development panel's buttons: small JPEGs of a
// card with the digits 1 to 5 on it, made for this app and kept in the code.
// They are written into private storage when the panel is turned on, so that
// a form can take one as its photo without a camera.
class SamplePhotos {
 public:
  static constexpr int kCount = 5;

  // "sample_photo_1.jpg" .. "sample_photo_5.jpg"; empty outside 0 to 4.
  static std::string Name(int index);
  static std::string_view Bytes(int index);
  // Writes the pictures that private storage does not hold yet.
  static void WriteMissing(Platform::Files& files);
};

}  // namespace Velmora
