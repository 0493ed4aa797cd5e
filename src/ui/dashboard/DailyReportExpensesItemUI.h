#pragma once

#include <string>

#include "core/Decimal.h"
#include "scene/Label.h"
#include "ui/dashboard/DailyReportRow.h"

namespace Velmora {

// A row of concept and amount: expenses and incomes of the daily report.
class DailyReportExpensesItemUI : public DailyReportRow {
 public:
  DailyReportExpensesItemUI();

  // Fills the row and shows it; the concept is shown whole, the row grows for it.
  void Config(const std::string& conceptText, const Decimal& total);

  Scene::Label* Concept = nullptr;
  Scene::Label* Total = nullptr;
};

}  // namespace Velmora
