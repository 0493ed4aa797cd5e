/*
 * Fills the server roots from two macros set at build time.
 */
#include "api/ServerRoots.h"

namespace Velmora {

ServerRoots ServerRoots::FromBuild() { return {VELMORA_PROD_ROOT, VELMORA_DEV_ROOT}; }

}  // namespace Velmora
