#pragma once

#include "core/Task.h"

namespace Velmora {

class DailyReportOwner;
class DailyTotalOwner;

// The daily report of the working day, built from the cached activities
// (newest first) as a resumable task of the screen that shows it: one row
// hidden or added per frame, so a long day never stalls the interface. What
// goes in it is decided by DailyReportRules.
//
// A build that finds its lists taken over by a newer build ends at its next
// step. A build whose activity list is refilled under it (a data refresh)
// ends at the first position that no longer holds the record it found
// there; the rows it added stay until the next build.
class DailyReportBuild {
 public:
  // For a screen that only shows the report (the dashboard).
  static Task Create(DailyReportOwner& owner);
  // For the close-day screen: in edit mode nothing is built; otherwise it
  // starts a frame later, hands over the day total in cents and runs a save
  // that was waiting for it.
  static Task CreateForDayClose(DailyTotalOwner& owner);

 private:
  static Task Run(DailyReportOwner& owner, DailyTotalOwner* closing);
};

}  // namespace Velmora
