/*
 * Resets, copies and prints an activity; the printed text comes from the fields that VisitFields
 * lists.
 */
#include "model/Activity.h"

#include "model/Json.h"
#include "model/RecordOps.h"

namespace Velmora::Models {

void Activity::Clear(const Clock& clock) {
  *this = Activity{};
  // A cleared record differs from a default-built one, whose id and incidence state are 0.
  id = -1;
  activityDate = FormatDate(clock.Now(), DateFormat::DisplayMinutes);
  incidenceState = 1;  // IncidenceState::OPEN
}

void Activity::Copy(const Activity* other, const Clock& clock) { CopyOrClear(*this, other, clock); }

std::string Activity::ToString() const { return ToJsonText(*this, 2); }

}  // namespace Velmora::Models
