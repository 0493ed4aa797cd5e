/*
 * Lays out and fills a row of product, units and a longer text, with the height following that
 * last text alone.
 */
#include "ui/dashboard/DailyReportSalesWithoutPaymentItemUI.h"

#include "ui/shell/Style.h"

namespace Velmora {
namespace {
constexpr float kPlaceFrom = 0.38f;
}

using Scene::HorizontalAlign;

DailyReportSalesWithoutPaymentItemUI::DailyReportSalesWithoutPaymentItemUI() {
  // AddPlaceColumns repeats the edges 0.24 and 0.38 for the captions, so they must change
  // together.
  Product = AddCell("Product", 0, 0.24f, HorizontalAlign::Left, Style::kBodySize, true);
  Quantity = AddCell("Quantity", 0.24f, kPlaceFrom, HorizontalAlign::Right, Style::kBodySize);
  Place = AddCell("Place", kPlaceFrom, 1, HorizontalAlign::Left, Style::kSecondarySize);
  Place->SetColor(Style::kTextSecondary);
}

void DailyReportSalesWithoutPaymentItemUI::Config(const std::string& productName, std::int64_t quantity,
                                                  const std::string& place) {
  Product->SetText(productName);
  Quantity->SetText(std::to_string(quantity));
  Place->SetText(place);
  // Measured with the cell's own share, 1 - 0.38 = 0.62, and its smaller font; other values would
  // give the wrong number of lines.
  FitText(place, 1 - kPlaceFrom, Style::kSecondarySize);
  SetActive(true);
}

}  // namespace Velmora
