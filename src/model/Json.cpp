#include "model/Json.h"

#include <charconv>

#include <fmt/format.h>

namespace Velmora::Models {

double ShortestFloat(float value) {
  if (!std::isfinite(value)) return 0;
  // fmt writes the shortest text that reads back as the same float; the
  // double of that text is what the JSON writer prints shortest again.
  const std::string text = fmt::format("{}", value);
  // from_chars reads the C format whatever the process's number format: the
  // Qt front end takes the user's, where strtod reads "13.99" as 13.
  double out = 0;
  std::from_chars(text.data(), text.data() + text.size(), out);
  return out;
}

std::string DumpJson(const Json& json, int indent) {
  return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::string DumpJson(const OrderedJson& json, int indent) {
  return json.dump(indent, ' ', false, OrderedJson::error_handler_t::replace);
}

namespace Detail {

std::string MemberPath::Text() const {
  std::string text = parent != nullptr ? parent->Text() : std::string();
  if (parent == nullptr) return text;
  if (name == nullptr) return text + "[" + std::to_string(index) + "]";
  return text.empty() ? std::string(name) : text + "." + name;
}

}  // namespace Detail

std::optional<Json> ParseJsonText(std::string_view text, std::string& error) {
  try {
    return Json::parse(text.data(), text.data() + text.size());
  } catch (const Json::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

}  // namespace Velmora::Models
