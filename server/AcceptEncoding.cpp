/*
 * Reduces an Accept-Encoding header to one yes or no about gzip, cutting it at commas, then each
 * element at semicolons. What the list says of gzip and of "*" is collected apart and weighed
 * after the last element, so "*" may stand before or after gzip. A malformed weight travels up as
 * nullopt, distinct from a weight of zero.
 */
#include "AcceptEncoding.h"

#include <cctype>
#include <optional>
#include <string>

namespace VelmoraDev {

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A weight "0", "0.5", "1.000" (up to three decimals): whether it is above
// zero, or nothing when it is not a weight.
std::optional<bool> AboveZero(std::string_view q) {
  if (q.empty() || (q[0] != '0' && q[0] != '1')) return std::nullopt;
  bool nonZero = q[0] == '1';
  if (q.size() > 1) {
    // Five characters hold "0." and three decimals, so "0.0001" is malformed while "1." passes.
    // After a leading 1 only zeros may follow: "1.000" counts, "1.001" does not.
    if (q[1] != '.' || q.size() > 5) return std::nullopt;
    for (char c : q.substr(2)) {
      if (!std::isdigit(static_cast<unsigned char>(c)) || (q[0] == '1' && c != '0')) return std::nullopt;
      nonZero = nonZero || c != '0';
    }
  }
  return nonZero;
}

// The weight of one element ("gzip;q=0.5"): above zero or not; nothing when
// malformed. Without a q parameter the weight is 1.
std::optional<bool> Weight(std::string_view params) {
  std::optional<bool> weight = true;
  while (!params.empty()) {
    const std::size_t semicolon = params.find(';');
    const std::string_view param = Trim(params.substr(0, semicolon));
    // Moves on before the checks below, so their continue cannot loop forever on one parameter.
    params = semicolon == std::string_view::npos ? std::string_view() : params.substr(semicolon + 1);
    const std::size_t equals = param.find('=');
    if (equals == std::string_view::npos) continue;
    if (Lower(Trim(param.substr(0, equals))) == "q") weight = AboveZero(Trim(param.substr(equals + 1)));
  }
  return weight;
}

}  // namespace

bool AcceptEncoding::AllowsGzip(std::string_view header) {
  std::optional<bool> gzip;
  std::optional<bool> any;
  while (!header.empty()) {
    const std::size_t comma = header.find(',');
    const std::string_view element = header.substr(0, comma);
    header = comma == std::string_view::npos ? std::string_view() : header.substr(comma + 1);
    const std::size_t semicolon = element.find(';');
    const std::string coding = Lower(Trim(element.substr(0, semicolon)));
    if (coding.empty()) continue;
    const std::optional<bool> weight =
        Weight(semicolon == std::string_view::npos ? std::string_view() : element.substr(semicolon + 1));
    if (!weight) continue;
    if (coding == "gzip" || coding == "x-gzip") {
      // The first mention starts from true, so "gzip, x-gzip;q=0" goes from true to false and a
      // later gzip cannot turn it back.
      gzip = gzip.value_or(true) && *weight;  // a refusal anywhere holds
    } else if (coding == "*") {
      any = *weight;
    }
  }
  // A named gzip outranks "*": "gzip;q=0, *" gives false. An empty header names neither and gives
  // false too.
  if (gzip) return *gzip;
  return any.value_or(false);
}

}  // namespace VelmoraDev
