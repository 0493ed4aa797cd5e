#pragma once

#include <string>

namespace Velmora::E2e {

// Writes a small JPEG of a paper form (the devserver's demo pictures) to
// `path`, for the scripted camera to hand to a form; false when it cannot.
bool WriteSamplePicture(const std::string& path, int variant = 0);

}  // namespace Velmora::E2e
