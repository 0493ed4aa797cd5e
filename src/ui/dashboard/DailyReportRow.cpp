#include "ui/dashboard/DailyReportRow.h"

#include <algorithm>

#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {
// The width a report row usually gets (a full-width screen less margins and
// card padding). Only used to decide how many lines a long text takes.
constexpr float kNominalRowWidth = 936 - 2 * Style::kRowPadding;
}  // namespace

DailyReportRow::DailyReportRow() {
  SetHeight(Style::kRowHeight);
  auto* background = Widgets::AddFill(this, "Background", Style::kCard);
  background->Stretch();
}

float DailyReportRow::HeightFor(const std::string& text, float widthShare, float fontSize) {
  return std::max(Style::kRowHeight,
                  Widgets::TextHeight(text, kNominalRowWidth * widthShare, fontSize) + 2 * Style::kRowPadding);
}

Scene::Label* DailyReportRow::AddCell(std::string name, float from, float to, Scene::HorizontalAlign align,
                                      float fontSize, bool bold) {
  auto* cell = Widgets::AddLabel(this, std::move(name), "", fontSize, bold);
  cell->SetAnchors({from, 0}, {to, 1});
  cell->SetOffsets({Style::kRowPadding, Style::kRowPadding / 2},
                  {to >= 1 ? -Style::kRowPadding : 0, -Style::kRowPadding / 2});
  cell->SetAlignment(align);
  return cell;
}

void DailyReportRow::FitText(const std::string& text, float widthShare, float fontSize) {
  SetHeight(HeightFor(text, widthShare, fontSize));
}

}  // namespace Velmora
