#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/Activity.h"
#include "ui/AppFixture.h"
#include "ui/reports/ActivityItemUI.h"
#include "ui/reports/ReportUI.h"

namespace Velmora::Testing {

using ActivityPtr = std::shared_ptr<Models::Activity>;

// An activity of `kind` as the server sends it; ids tell the rows apart.
ActivityPtr Act(int id, Operations kind, const std::string& date = "2024-03-12 08:30:00",
                const std::string& payload = "");

// The whole app on fakes past start-up (the login screen shows), with a
// driver, his vehicle 4 "Furgón 01" of the depot "Depósito Central" and the
// depot 12 "Depósito Norte" in the client's cache. The clock reads
// 2024-03-12 09:00, so the history opens on 2024-03-11.
class ReportFixture : public AppFixture {
 protected:
  void SetUp() override;

  // The dashboard's report and history buttons, and the screen settled.
  void OpenDay();
  void OpenHistory();
  bool Tap(const std::string& path);

  ReportUI& report() { return *manager().ReportForm; }
  std::vector<ActivityItemUI*> Rows() { return report().grid->ActiveRowsAs<ActivityItemUI>(); }
  // The ids of the shown rows, in list order.
  std::vector<int> Ids();
  std::vector<std::string> Titles();
  // "P" for a photo-only row, "E" for a fully editable one, in list order.
  std::string Modes();
  // DateFilter as "yyyy-MM-dd".
  std::string Filter();
  std::string Text(const std::string& path);
};

}  // namespace Velmora::Testing
