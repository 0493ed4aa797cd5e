#pragma once

#include <cstdint>
#include <string>

#include "scene/Label.h"
#include "ui/dashboard/DailyReportRow.h"

namespace Velmora {

// A row of product, units and place: sales without payment, terminations and
// faulty returns of the daily report.
class DailyReportSalesWithoutPaymentItemUI : public DailyReportRow {
 public:
  DailyReportSalesWithoutPaymentItemUI();

  // Fills the row and shows it; the place is shown whole, the row grows for it.
  void Config(const std::string& productName, std::int64_t quantity, const std::string& place);

  Scene::Label* Product = nullptr;
  Scene::Label* Quantity = nullptr;
  Scene::Label* Place = nullptr;
};

}  // namespace Velmora
