#pragma once

#include <cstdint>

#include "ui/dashboard/DailyReportOwner.h"

namespace Velmora {

// The close-day screen's side of the report build: it checks a closing
// against the day total, so the build hands the total over in cents and
// finishes a save that was waiting for it.
class DailyTotalOwner : public DailyReportOwner {
 public:
  // An existing closing is only shown: its report is not rebuilt (_editMode).
  virtual bool ReportEditMode() const = 0;
  // Stores the day total in cents (_dailyTotal) and marks it known
  // (_dailyTotalCalculated).
  virtual void SetDailyTotal(std::int32_t cents) = 0;
  // Whether a save is waiting for the total (_forceDailyTotalCalculation),
  // clearing the wish.
  virtual bool TakeForcedDailyTotalCalculation() = 0;
  virtual void SaveBtnClick() = 0;

 protected:
  ~DailyTotalOwner() = default;
};

}  // namespace Velmora
