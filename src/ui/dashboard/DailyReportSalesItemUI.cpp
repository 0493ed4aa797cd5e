/*
 * Lays out and fills a four-cell sales row; the height stays at the base class's
 * Style::kRowHeight, since the text is not measured.
 */
#include "ui/dashboard/DailyReportSalesItemUI.h"

#include "core/Money.h"
#include "ui/shell/Style.h"

namespace Velmora {

using Scene::HorizontalAlign;

DailyReportSalesItemUI::DailyReportSalesItemUI() {
  // The edges 0.34, 0.46 and 0.72 are repeated in the column captions of DailyReportView::Build;
  // change both together.
  Product = AddCell("Product", 0, 0.34f, HorizontalAlign::Left, Style::kBodySize, true);
  Quantity = AddCell("Quantity", 0.34f, 0.46f, HorizontalAlign::Right, Style::kBodySize);
  Price = AddCell("Price", 0.46f, 0.72f, HorizontalAlign::Right, Style::kBodySize);
  Total = AddCell("Total", 0.72f, 1, HorizontalAlign::Right, Style::kBodySize, true);
}

void DailyReportSalesItemUI::Config(const std::string& productName, std::int64_t quantity, const Decimal& price,
                                    const Decimal& total) {
  Product->SetText(productName);
  Quantity->SetText(std::to_string(quantity));
  Price->SetText(FormatMoney(price));
  Total->SetText(FormatMoney(total));
  SetActive(true);
}

}  // namespace Velmora
