/*
 * Builds the element tree of the daily report and returns a DailyReportView that points at the
 * parts written later. Build stacks cards and sections in one vertical root, so the order of the
 * calls is the order on screen. The helpers make each section: a caption, column heads, a row list
 * and, where rows carry money, a total. The lists get only a row class and a row name here; the
 * rows come later through the view's Add methods.
 */
#include "scene/Image.h"
#include "ui/dashboard/DailyReportView.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"
#include "ui/dashboard/DailyReportExpensesItemUI.h"
#include "ui/dashboard/DailyReportSalesItemUI.h"
#include "ui/dashboard/DailyReportSalesWithoutPaymentItemUI.h"

namespace Velmora {
namespace {

using Scene::HorizontalAlign;

constexpr float kCaptionHeight = 80;
constexpr float kColumnsHeight = 56;
constexpr float kTotalRowHeight = 120;
constexpr float kTotalSize = 72;

struct Column {
  const char* text;
  float from;
  float to;
  HorizontalAlign align;
};

// The name is also the prefix of the children's names: "SalesSection" gives "SalesSectionCaption"
// here and "SalesSectionColumns" in AddColumns.
Scene::VerticalList* AddSection(Scene::VerticalList* root, const std::string& name, const std::string& caption) {
  auto* section = root->AddChild<Scene::VerticalList>(name);
  section->SetSpacing(1);
  auto* title = Widgets::AddLabel(section, name + "Caption", caption, Style::kBodySize, true);
  title->SetHeight(kCaptionHeight);
  title->SetAlignment(HorizontalAlign::Left, Scene::VerticalAlign::Bottom);
  return section;
}

void AddColumns(Scene::VerticalList* section, std::initializer_list<Column> columns) {
  auto* header = section->AddChild<Scene::Node>(section->Name() + "Columns");
  header->SetHeight(kColumnsHeight);
  int index = 0;
  for (const Column& column : columns) {
    auto* label = Widgets::AddLabel(header, "Column" + std::to_string(index++), column.text, Style::kSecondarySize);
    label->SetAnchors({column.from, 0}, {column.to, 1});
    // The same horizontal padding as DailyReportRow::AddCell, so a head lines up with a cell of
    // the same shares and alignment. The next column's left padding already keeps two columns
    // apart; only the one that reaches 1 needs padding on its right.
    label->SetOffsets({Style::kRowPadding, 0}, {column.to >= 1 ? -Style::kRowPadding : 0, 0});
    label->SetAlignment(column.align);
    label->SetColor(Style::kTextSecondary);
    label->SetWrap(false);
  }
}

// Product, units and the payload text (a place for deliveries, a note for returns).
void AddPlaceColumns(Scene::VerticalList* section, const char* textCaption) {
  AddColumns(section, {{"Producto", 0, 0.24f, HorizontalAlign::Left},
                       {"Uds.", 0.24f, 0.38f, HorizontalAlign::Right},
                       {textCaption, 0.38f, 1, HorizontalAlign::Left}});
}

// Row is the class the list makes its rows from, so it has to match the row that the view's Add
// method fills for this list.
template <class Row>
Scene::VerticalList* AddRows(Scene::VerticalList* section, const std::string& name, const std::string& rowName) {
  auto* list = section->AddChild<Scene::VerticalList>(name);
  list->SetSpacing(1);
  list->SetRowTemplate<Row>(rowName);
  return list;
}

// The plain name goes to the amount label, which is returned so that it can be written later; the
// row and the caption get a suffix. The amount has the right 55 % of the row and stays on one
// line: a long one shrinks instead of wrapping into the fixed height.
Scene::Label* AddTotal(Scene::VerticalList* section, const std::string& name, const std::string& caption) {
  auto* row = Widgets::AddCard(section, name + "Row");
  row->SetHeight(kTotalRowHeight);
  row->SetCornerRadius(0);
  auto* label = Widgets::AddLabel(row, name + "Caption", caption, Style::kBodySize);
  label->SetAnchors({0, 0}, {0.45f, 1});
  label->SetOffsets({Style::kRowPadding, 0}, {0, 0});
  label->SetColor(Style::kTextSecondary);
  auto* total = Widgets::AddLabel(row, name, "00,00 €", kTotalSize, true);
  total->SetAnchors({0.45f, 0}, {1, 1});
  total->SetOffsets({0, 0}, {-Style::kRowPadding, 0});
  total->SetAlignment(HorizontalAlign::Right);
  total->SetWrap(false);
  total->SetShrinkToFit(true);
  return total;
}

// Caption and value each take half the card's height between from and to. The value starts as "-",
// the same text DateText gives for a missing activity.
Scene::Label* AddDate(Scene::Node* card, const std::string& name, const std::string& caption, float from,
                      float to) {
  auto* title = Widgets::AddLabel(card, name + "Caption", caption, Style::kSecondarySize);
  title->SetAnchors({from, 0}, {to, 0.5f});
  title->SetOffsets({Style::kRowPadding, Style::kRowPadding / 2}, {-Style::kRowPadding, 0});
  title->SetColor(Style::kTextSecondary);
  auto* date = Widgets::AddLabel(card, name, "-", Style::kBodySize, true);
  date->SetAnchors({from, 0.5f}, {to, 1});
  date->SetOffsets({Style::kRowPadding, 0}, {-Style::kRowPadding, -Style::kRowPadding / 2});
  date->SetWrap(false);
  return date;
}

}  // namespace

// The view holds plain pointers to nodes added under parent, so they are of use only while those
// nodes exist. A copy of the view writes to the same elements but counts its builds separately:
// Holds on one knows nothing of TakeOver on the other.
DailyReportView DailyReportView::Build(Scene::Node* parent) {
  DailyReportView view;
  auto* root = parent->AddChild<Scene::VerticalList>("DailyReportRoot");
  root->StretchTop(0, 0);
  root->SetSpacing(Style::kGap);
  view.DailyReportRoot = root;

  auto* dates = Widgets::AddCard(root, "DatesCard");
  dates->SetHeight(150);
  view.BeginDate = AddDate(dates, "BeginDate", "Inicio del día", 0, 0.5f);
  view.EndDate = AddDate(dates, "EndDate", "Fin del día", 0.5f, 1);

  // The day total first: it is what the driver hands in at the end.
  auto* dayTotal = Widgets::AddFill(root, "DayTotalCard", Style::kPrimary);
  dayTotal->SetHeight(150);
  dayTotal->SetCornerRadius(Style::kRadius);
  auto* dayCaption = Widgets::AddLabel(dayTotal, "DailyReportTotalCaption", "Total del día", Style::kBodySize, true);
  dayCaption->SetAnchors({0, 0}, {0.4f, 1});
  dayCaption->SetOffsets({Style::kMargin, 0}, {0, 0});
  dayCaption->SetColor(Style::kOnPrimary);
  // The amount keeps to one line in the right 60 % of the card and shrinks when it is too long.
  view.DailyReportTotal = Widgets::AddLabel(dayTotal, "DailyReportTotal", "00,00 €", Style::kLargeNumberSize, true);
  view.DailyReportTotal->SetAnchors({0.4f, 0}, {1, 1});
  view.DailyReportTotal->SetOffsets({0, 0}, {-Style::kMargin, 0});
  view.DailyReportTotal->SetAlignment(HorizontalAlign::Right);
  view.DailyReportTotal->SetColor(Style::kOnPrimary);
  view.DailyReportTotal->SetWrap(false);
  view.DailyReportTotal->SetShrinkToFit(true);

  auto* sales = AddSection(root, "SalesSection", "Ventas");
  // The shares follow on without gaps: 34 % product, 12 % units, 26 % price, 28 % total. The rows
  // lay out their own cells, so a change here needs the same change there to keep heads and
  // figures in line.
  AddColumns(sales, {{"Producto", 0, 0.34f, HorizontalAlign::Left},
                     {"Uds.", 0.34f, 0.46f, HorizontalAlign::Right},
                     {"Precio", 0.46f, 0.72f, HorizontalAlign::Right},
                     {"Total", 0.72f, 1, HorizontalAlign::Right}});
  view.SalesList = AddRows<DailyReportSalesItemUI>(sales, "SalesList", "DailySale");
  view.DailyReportSalesTotal = AddTotal(sales, "DailyReportSalesTotal", "Total ventas");

  auto* expenses = AddSection(root, "ExpensesSection", "Gastos");
  AddColumns(expenses, {{"Concepto", 0, 0.68f, HorizontalAlign::Left}, {"Importe", 0.68f, 1, HorizontalAlign::Right}});
  view.ExpensesList = AddRows<DailyReportExpensesItemUI>(expenses, "ExpensesList", "DailyExpense");
  view.DailyReportExpensesTotal = AddTotal(expenses, "DailyReportExpensesTotal", "Total gastos");

  auto* incomes = AddSection(root, "IncomesSection", "Otros cobros");
  AddColumns(incomes, {{"Concepto", 0, 0.68f, HorizontalAlign::Left}, {"Importe", 0.68f, 1, HorizontalAlign::Right}});
  // The expense row class serves incomes too; only the names differ.
  view.IncomesList = AddRows<DailyReportExpensesItemUI>(incomes, "IncomesList", "DailyIncome");
  view.DailyReportIncomesTotal = AddTotal(incomes, "DailyReportIncomesTotal", "Total otros cobros");

  // This section and the next two have no total, as their rows carry no amount.
  auto* withoutPayment = AddSection(root, "SalesWithoutPaymentSection", "Ventas sin cobro");
  AddPlaceColumns(withoutPayment, "Lugar");
  view.SalesWithoutPaymentList = AddRows<DailyReportSalesWithoutPaymentItemUI>(
      withoutPayment, "SalesWithoutPaymentList", "DailySaleWithoutPayment");

  auto* terminations = AddSection(root, "TerminationsSection", "Bajas");
  AddPlaceColumns(terminations, "Nota");
  view.TerminationsList =
      AddRows<DailyReportSalesWithoutPaymentItemUI>(terminations, "TerminationsList", "DailyTermination");

  auto* faulty = AddSection(root, "FaultySection", "Defectuosas");
  AddPlaceColumns(faulty, "Nota");
  view.FaultyList = AddRows<DailyReportSalesWithoutPaymentItemUI>(faulty, "FaultyList", "DailyFaulty");
  return view;
}

}  // namespace Velmora
