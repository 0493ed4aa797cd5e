/*
 * Exposes the app's built-in sample photos to tests, as a string or as a file. For an index
 * without bytes, writing returns false before the target is opened or truncated.
 */
#include "SamplePhoto.h"

#include <fstream>

#include "ui/forms/SamplePhotos.h"

namespace Velmora::E2e {

std::string SamplePhotoBytes(int index) { return std::string(SamplePhotos::Bytes(index)); }

bool WriteSamplePhoto(const std::string& path, int index) {
  const std::string_view bytes = SamplePhotos::Bytes(index);
  if (bytes.empty()) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace Velmora::E2e
