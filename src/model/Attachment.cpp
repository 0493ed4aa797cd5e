/*
 * Resets, copies and prints an attachment record; a cleared one equals a default-built one,
 * whatever the clock says.
 */
#include "model/Attachment.h"

#include "model/Json.h"
#include "model/RecordOps.h"

namespace Velmora::Models {

void Attachment::Clear(const Clock&) {
  *this = Attachment{};
}

void Attachment::Copy(const Attachment* other, const Clock& clock) { CopyOrClear(*this, other, clock); }

std::string Attachment::ToString() const { return ToJsonText(*this, 2); }

}  // namespace Velmora::Models
