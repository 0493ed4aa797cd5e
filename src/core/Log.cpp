/*
 * Hands out one shared log, built on the first call.
 */
#include "core/Log.h"

namespace Velmora {

NullLog& NullLog::Instance() {
  static NullLog log;
  return log;
}

}  // namespace Velmora
