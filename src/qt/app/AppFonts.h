#pragma once

#include "core/Log.h"

namespace Velmora::App {

// Loads the app's typeface (DejaVu Sans, regular and bold, from the system's
// font folder) and makes it the default, so that every machine renders the
// same. False, with a warning, when the files are missing.
bool LoadAppFonts(Log& log);

}  // namespace Velmora::App
