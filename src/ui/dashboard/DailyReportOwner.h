#pragma once

namespace Velmora {

class DailyReportView;

// A screen that shows the daily report: it holds the report's elements, and
// the build it starts writes them.
class DailyReportOwner {
 public:
  virtual DailyReportView& ReportView() = 0;

 protected:
  ~DailyReportOwner() = default;
};

}  // namespace Velmora
