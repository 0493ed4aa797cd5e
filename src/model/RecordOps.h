#pragma once

#include "core/Clock.h"

namespace Velmora::Models {

// Copy semantics shared by the records: every field of `other`, or the
// Clear defaults when there is nothing to copy.
template <class T>
void CopyOrClear(T& target, const T* other, const Clock& clock) {
  if (other == nullptr) {
    target.Clear(clock);
  } else if (other != &target) {
    target = *other;
  }
}

}  // namespace Velmora::Models
