/*
 * Resets, copies and prints a message; a reset message has id -1 and the clock's current time,
 * unlike a default-constructed one.
 */
#include "model/Message.h"

#include "model/Json.h"
#include "model/RecordOps.h"

namespace Velmora::Models {

void Message::Clear(const Clock& clock) {
  *this = Message{};
  id = -1;
  createdAt = FormatDate(clock.Now(), DateFormat::DisplayMinutes);
}

void Message::Copy(const Message* other, const Clock& clock) { CopyOrClear(*this, other, clock); }

std::string Message::ToString() const { return ToJsonText(*this, 2); }

}  // namespace Velmora::Models
