#pragma once

#include <string>

namespace VelmoraDev {

// A small picture of a paper form (a delivery note, a ticket) made of flat
// 8×8 blocks, written as a baseline JPEG. The demo's photos are such images.
class SampleJpeg {
 public:
  // `variant` changes the form's lines and the colour of its header band.
  static std::string Make(int variant);
};

}  // namespace VelmoraDev
