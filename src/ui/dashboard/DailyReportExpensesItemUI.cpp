/*
 * Lays out and fills a row whose concept takes the first 68 percent of the width and whose amount
 * takes the rest.
 */
#include "ui/dashboard/DailyReportExpensesItemUI.h"

#include "core/Money.h"
#include "ui/shell/Style.h"

namespace Velmora {
namespace {
constexpr float kTotalFrom = 0.68f;
}

using Scene::HorizontalAlign;

DailyReportExpensesItemUI::DailyReportExpensesItemUI() {
  Concept = AddCell("Concept", 0, kTotalFrom, HorizontalAlign::Left, Style::kBodySize);
  Total = AddCell("Total", kTotalFrom, 1, HorizontalAlign::Right, Style::kBodySize, true);
}

void DailyReportExpensesItemUI::Config(const std::string& conceptText, const Decimal& total) {
  Concept->SetText(conceptText);
  Total->SetText(FormatMoney(total));
  // Rows are reused, so the height is set on each fill: a short concept brings a tall row back to
  // Style::kRowHeight.
  FitText(conceptText, kTotalFrom, Style::kBodySize);
  SetActive(true);
}

}  // namespace Velmora
