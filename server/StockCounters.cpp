/*
 * Fixes the numbering of the stock counters and maps products and payload fields onto it. Names,
 * Value and AppendTo share one flat index, group times 7 plus stem, so index 9 is group 1, stem 2:
 * "c904Empty".
 */
#include "StockCounters.h"

#include <algorithm>
#include <limits>

namespace VelmoraDev {

const std::vector<std::string>& StockCounters::Names() {
  // Built once, on the first call. The suffix loop is the outer one so that the order matches
  // index / kStems and index % kStems.
  static const std::vector<std::string> names = [] {
    static constexpr const char* stems[kStems] = {"buta", "c901", "c904", "c907", "glp", "pr11", "pr35"};
    static constexpr const char* suffixes[kGroups] = {"", "Empty", "Paid", "Unpaid", "Damaged"};
    std::vector<std::string> out;
    for (const char* suffix : suffixes) {
      for (const char* stem : stems) out.push_back(std::string(stem) + suffix);
    }
    return out;
  }();
  return names;
}

// Differs from the payload order in the last two entries: product 6 is stem 3, while payload field
// 5 is stem 2.
int StockCounters::StemOfProduct(int product) {
  // 1 Butano, 2 P-11, 3 P-35, 4 GLP, 5 901, 6 907, 7 904.
  static constexpr int stems[] = {0, 5, 6, 4, 1, 3, 2};
  return product >= 1 && product <= 7 ? stems[product - 1] : -1;
}

int StockCounters::StemOfPayloadField(int field) {
  // Payload order: butane, P-11, P-35, GLP, 901, 904, 907.
  static constexpr int stems[] = {0, 5, 6, 4, 1, 2, 3};
  return field >= 0 && field <= 6 ? stems[field] : -1;
}

std::int32_t StockCounters::Value(int index) const {
  const std::int64_t v = _counts[index / kStems][index % kStems];
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
}

void StockCounters::AppendTo(Json& vehicle) const {
  const auto& names = Names();
  for (int i = 0; i < kGroups * kStems; ++i) vehicle[names[i]] = Value(i);
}

}  // namespace VelmoraDev
