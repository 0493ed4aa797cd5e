/*
 * Resets, copies and prints a release record; clearing ignores the clock, since no field is
 * stamped with the time.
 */
#include "model/Application.h"

#include "model/Json.h"
#include "model/RecordOps.h"

namespace Velmora::Models {

void Application::Clear(const Clock&) {
  *this = Application{};
}

void Application::Copy(const Application* other, const Clock& clock) { CopyOrClear(*this, other, clock); }

std::string Application::ToString() const { return ToJsonText(*this, 2); }

}  // namespace Velmora::Models
