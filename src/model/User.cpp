/*
 * Resets, copies and prints the user record; Clear's values differ from the member defaults.
 */
#include "model/User.h"

#include "model/Json.h"
#include "model/RecordOps.h"

namespace Velmora::Models {

void User::Clear(const Clock&) {
  *this = User{};
  // Set after the whole-record reset, which would put 0 back.
  id = -1;
  rol = -1;
  lang = "es";
  site = -1;
}

void User::Copy(const User* other, const Clock& clock) { CopyOrClear(*this, other, clock); }

std::string User::ToString() const { return ToJsonText(*this, 2); }

}  // namespace Velmora::Models
