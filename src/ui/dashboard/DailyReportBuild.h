#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Decimal.h"
#include "core/Task.h"
#include "model/Activity.h"

namespace Velmora {

class DailyReportOwner;
class DailyTotalOwner;

// The daily report of the working day, built from the cached activities
// (newest first) as a resumable task of the screen that shows it: one row
// hidden or added per frame, so a long day never stalls the interface.
//
// A build that finds its lists taken over by a newer build ends at its next
// step. A build whose activity list is refilled under it (a data refresh)
// ends at the first position that no longer holds the record it found
// there; the rows it added stay until the next build.
class DailyReportBuild {
 public:
  using ActivityList = std::vector<std::shared_ptr<Models::Activity>>;

  // For a screen that only shows the report (the dashboard).
  static Task Create(DailyReportOwner& owner);
  // For the close-day screen: in edit mode nothing is built; otherwise it
  // starts a frame later, hands over the day total in cents and runs a save
  // that was waiting for it.
  static Task CreateForDayClose(DailyTotalOwner& owner);

  // ---- The rules of the report, for tests and benchmarks -----------------

  // Positions of the most recent begin-day and of the end-day nearest after
  // it; -1 when absent. Without a begin-day there is no day, so no end either.
  struct DaySpan {
    int begindayIdx = -1;
    int enddayIdx = -1;
  };
  static DaySpan FindDay(const ActivityList& activities);

  // Sales of one product at one unit price.
  struct SalesGroup {
    int product = 0;
    Decimal price;
    std::int64_t units = 0;
  };
  // Sales grouped by (product, unit price as a decimal), in first-seen order.
  class SalesGroups {
   public:
    void Add(int product, float price, std::int64_t units);
    const std::vector<SalesGroup>& Groups() const { return _groups; }

   private:
    std::vector<SalesGroup> _groups;
    std::map<std::pair<int, Decimal>, std::size_t> _index;
    // Prices repeat all day: each float is converted once. Different floats
    // that give the same decimal still meet in _index.
    std::unordered_map<std::uint64_t, std::size_t> _seen;
  };

  // An activity's price or total as a decimal (7 significant digits).
  static Decimal Amount(float value);
  // Whole cents, halves away from zero, clamped to 32 bits.
  static std::int32_t ToCents(const Decimal& amount);
  // A date as the report shows it: its first 16 characters; "-" for none.
  static std::string DateText(const Models::Activity* activity);

 private:
  static Task Run(DailyReportOwner& owner, DailyTotalOwner* closing);
};

}  // namespace Velmora
