/*
 * Resets, copies and prints a depot; Clear ignores its clock, which it accepts because CopyOrClear
 * passes one.
 */
#include "model/Site.h"

#include "model/Json.h"
#include "model/RecordOps.h"

namespace Velmora::Models {

void Site::Clear(const Clock&) {
  *this = Site{};
  id = -1;
}

void Site::Copy(const Site* other, const Clock& clock) { CopyOrClear(*this, other, clock); }

std::string Site::ToString() const { return ToJsonText(*this, 2); }

}  // namespace Velmora::Models
