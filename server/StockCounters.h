#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Reply.h"

namespace VelmoraDev {

enum class StockGroup { OnBoard = 0, Empty, Paid, Unpaid, Damaged };

// The 35 stock counters of a vehicle: five groups, each in the stem order
// buta, c901, c904, c907, glp, pr11, pr35 (the JSON member order).
class StockCounters {
 public:
  static constexpr int kGroups = 5;
  static constexpr int kStems = 7;

  // "buta", "butaEmpty", ... "pr35Damaged": the 35 member (and column) names.
  static const std::vector<std::string>& Names();
  // Stem index of a product number (1 Butano ... 7 904); -1 for other numbers.
  static int StemOfProduct(int product);
  // Stem index of a day-payload quantity field (0 butane ... 6 camping 907).
  static int StemOfPayloadField(int field);

  std::int64_t& At(StockGroup group, int stem) { return _counts[static_cast<int>(group)][stem]; }
  std::int64_t At(StockGroup group, int stem) const { return _counts[static_cast<int>(group)][stem]; }
  // Counter i in Names() order, clamped to 32 bits.
  std::int32_t Value(int index) const;
  void Set(int index, std::int64_t value) { _counts[index / kStems][index % kStems] = value; }
  void Clear() { _counts = {}; }

  // Adds the 35 members to a vehicle object.
  void AppendTo(Json& vehicle) const;

 private:
  std::array<std::array<std::int64_t, kStems>, kGroups> _counts{};
};

}  // namespace VelmoraDev
