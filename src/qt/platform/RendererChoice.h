#pragma once

namespace Velmora::QtPlatform {

// Chooses how Qt Quick draws, before the first window exists. Each platform
// has its own source file (chosen by the build).
class RendererChoice {
 public:
  static void Apply();
};

}  // namespace Velmora::QtPlatform
