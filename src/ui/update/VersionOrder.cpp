#include "ui/update/VersionOrder.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace Velmora {
namespace {

// The dotted parts without their leading zeros, or nothing when one is not a
// plain number. Digits are kept as text, so no part is too long to compare.
std::optional<std::vector<std::string_view>> NumericParts(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (part.empty()) return std::nullopt;
    for (char c : part) {
      if (c < '0' || c > '9') return std::nullopt;
    }
    while (part.size() > 1 && part.front() == '0') part.remove_prefix(1);
    parts.push_back(part);
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

int CompareNumbers(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  const int order = a.compare(b);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

}  // namespace

int CompareVersionNames(std::string_view a, std::string_view b) {
  const auto left = NumericParts(a);
  const auto right = NumericParts(b);
  if (!left || !right) {
    const int order = a.compare(b);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
  }
  const std::size_t count = std::max(left->size(), right->size());
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view x = i < left->size() ? (*left)[i] : "0";
    const std::string_view y = i < right->size() ? (*right)[i] : "0";
    if (const int order = CompareNumbers(x, y); order != 0) return order;
  }
  return 0;
}

}  // namespace Velmora
