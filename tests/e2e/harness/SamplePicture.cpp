/*
 * Writes the JPEG that SampleJpeg generates for a variant, replacing any file at that path.
 */
#include "SamplePicture.h"

#include <fstream>

#include "SampleJpeg.h"

namespace Velmora::E2e {

bool WriteSamplePicture(const std::string& path, int variant) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << VelmoraDev::SampleJpeg::Make(variant);
  return static_cast<bool>(out);
}

}  // namespace Velmora::E2e
