// The reply envelopes: a reply body of any shape reads as its envelope or is
// refused with a reason; an envelope that was read writes back to itself.

#include "FuzzSupport.h"
#include "RecordRoundTrip.h"
#include "model/Json.h"
#include "model/Response.h"

using namespace Velmora::Models;
using Velmora::Fuzz::ReadAndWriteBack;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto json = Velmora::Fuzz::ParseOrRefuse(Velmora::Fuzz::Text(data, size));
  if (!json) return 0;
  ReadAndWriteBack<Response>(*json);
  ReadAndWriteBack<ResponseApplication>(*json);
  ReadAndWriteBack<ResponseLogin>(*json);
  ReadAndWriteBack<ResponseUsers>(*json);
  ReadAndWriteBack<ResponseVehicles>(*json);
  ReadAndWriteBack<ResponseActivities>(*json);
  ReadAndWriteBack<ResponseSites>(*json);
  ReadAndWriteBack<ResponseAttachment>(*json);
  ReadAndWriteBack<ResponseMessages>(*json);
  return 0;
}
