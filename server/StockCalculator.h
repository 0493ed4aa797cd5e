#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "ActivityRecord.h"
#include "StockCounters.h"

namespace VelmoraDev {

// Derives a vehicle's counters from its activities: the day is everything
// after the most recent begin of day; a more recent end of day empties it.
class StockCalculator {
 public:
  // `activities` oldest first, all on the one vehicle.
  static StockCounters Compute(const std::vector<ActivityRecord>& activities);
  // The seven quantity fields of a day payload, in payload order; a missing
  // or unreadable field counts 0.
  static std::array<std::int64_t, 7> Quantities(std::string_view payload);
  // Whole cents of payload field `field` (0-based); 0 when unreadable.
  static std::int64_t Cents(std::string_view payload, int field);
};

}  // namespace VelmoraDev
