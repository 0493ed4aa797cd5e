#include "qt/platform/RendererChoice.h"

namespace Velmora::QtPlatform {

// Phones draw with their GPU, as Qt chooses.
void RendererChoice::Apply() {}

}  // namespace Velmora::QtPlatform
