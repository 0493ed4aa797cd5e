// The development server's readers of what a client sends: request bodies
// member by member, day payloads, dates and uploaded file names. Any body is
// read or refused with a Spanish reason, and a stored file name never
// leaves the safe alphabet.

#include <string>

#include "AttachmentFiles.h"
#include "JsonBody.h"
#include "Reply.h"
#include "ServerTime.h"
#include "StockCalculator.h"
#include "FuzzSupport.h"

namespace {

using namespace VelmoraDev;

void ReadBody(std::string_view text) {
  std::string error;
  const auto body = JsonBody::Parse(text, error);
  if (!body) {
    FUZZ_CHECK(!error.empty(), text);
    return;
  }
  // Every member an activity, a message, a login or a fault rule has, read
  // as each type the server ever asks for.
  for (const char* name : {"id", "operation", "vehicle", "product", "units", "price", "payload", "activityDate",
                           "message", "incident", "email", "password", "refreshtoken", "status", "delayMs",
                           "times", "drop", "body", "path", "method", "onlyView"}) {
    std::int32_t i = 0;
    double d = 0;
    bool b = false;
    std::string t;
    error.clear();
    if (!body->Int(name, i, error)) FUZZ_CHECK(!error.empty(), name);
    error.clear();
    if (!body->Number(name, d, error)) FUZZ_CHECK(!error.empty(), name);
    error.clear();
    if (!body->Bool(name, b, error)) FUZZ_CHECK(!error.empty(), name);
    error.clear();
    if (!body->Text(name, t, error)) FUZZ_CHECK(!error.empty(), name);
    if (body->Has(name) && !t.empty()) {
      // What the server stores comes back in its replies.
      Reply::Ok(200, {t}).Body();
    }
  }
}

void ReadClientTexts(std::string_view text) {
  StockCalculator::Quantities(text);
  for (int field = 0; field < 10; ++field) StockCalculator::Cents(text, field);
  if (ServerTime::IsDateTimeText(text)) FUZZ_CHECK(text.size() == 19, text);
  const std::string stored = AttachmentFiles::StoredName(static_cast<std::int64_t>(text.size()), text);
  FUZZ_CHECK(AttachmentFiles::IsSafeName(stored), stored);
  FUZZ_CHECK(stored.find('/') == std::string::npos && stored.front() != '.', stored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto text = Velmora::Fuzz::Text(data, size);
  ReadBody(text);
  ReadClientTexts(text);
  return 0;
}
