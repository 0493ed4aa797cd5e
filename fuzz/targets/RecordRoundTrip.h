#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "model/Json.h"

namespace Velmora::Fuzz {

// A parsed text reads as a T or is refused with a reason; a T that was read
// writes a text that reads back to the same T.
template <class T>
void ReadAndWriteBack(const Models::Json& json) {
  T record{};
  if (const auto error = Models::FromJson(json, record)) {
    FUZZ_CHECK(!error->empty(), "a refusal without a reason");
    return;
  }
  const std::string written = Models::ToJsonText(record);
  const auto again = Models::ParseJson<T>(written);
  FUZZ_CHECK(again, written + " -> " + again.error);
  FUZZ_CHECK(Models::ToJsonText(*again.value) == written, written);
}

// The text as JSON, or nothing with a reason.
inline std::optional<Models::Json> ParseOrRefuse(std::string_view text) {
  std::string error;
  auto json = Models::ParseJsonText(text, error);
  FUZZ_CHECK(json || !error.empty(), text);
  return json;
}

}  // namespace Velmora::Fuzz
