// The record readers: any text either reads as a record or is refused with a
// reason, and a record that was read writes a text that reads back to the
// same record.

#include "FuzzSupport.h"
#include "RecordRoundTrip.h"
#include "model/Activity.h"
#include "model/Application.h"
#include "model/Attachment.h"
#include "model/Json.h"
#include "model/Login.h"
#include "model/Message.h"
#include "model/Site.h"
#include "model/User.h"
#include "model/Vehicle.h"

using namespace Velmora::Models;
using Velmora::Fuzz::ReadAndWriteBack;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto json = Velmora::Fuzz::ParseOrRefuse(Velmora::Fuzz::Text(data, size));
  if (!json) return 0;
  ReadAndWriteBack<Activity>(*json);
  ReadAndWriteBack<Vehicle>(*json);
  ReadAndWriteBack<Site>(*json);
  ReadAndWriteBack<User>(*json);
  ReadAndWriteBack<Message>(*json);
  ReadAndWriteBack<Attachment>(*json);
  ReadAndWriteBack<Application>(*json);
  ReadAndWriteBack<Login>(*json);
  ReadAndWriteBack<LoginRefresh>(*json);
  ReadAndWriteBack<LoginResult>(*json);
  return 0;
}
