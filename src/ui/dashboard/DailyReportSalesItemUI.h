#pragma once

#include <cstdint>
#include <string>

#include "core/Decimal.h"
#include "scene/Label.h"
#include "ui/dashboard/DailyReportRow.h"

namespace Velmora {

// A sales row of the daily report: one product at one unit price.
class DailyReportSalesItemUI : public DailyReportRow {
 public:
  DailyReportSalesItemUI();

  // Fills the row and shows it.
  void Config(const std::string& productName, std::int64_t quantity, const Decimal& price, const Decimal& total);

  Scene::Label* Product = nullptr;
  Scene::Label* Quantity = nullptr;
  Scene::Label* Price = nullptr;
  Scene::Label* Total = nullptr;
};

}  // namespace Velmora
