#pragma once

#include <string>

namespace Velmora::E2e {

// Writes sample picture `index` (0 to 4, the small JPEGs of the app's
// development panel) to `path`, for the scripted camera's "file" mode: what
// a driver would photograph; with `longerSide`, enlarged to the size of a
// phone's photo (a JPEG of its own). False when it could not be written.
bool WriteSamplePhoto(const std::string& path, int index = 0, int longerSide = 0);
// The bytes of sample picture `index`: what the server must keep once the
// app has sent it.
std::string SamplePhotoBytes(int index = 0);

}  // namespace Velmora::E2e
