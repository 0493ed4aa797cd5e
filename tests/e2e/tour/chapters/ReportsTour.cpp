/*
 * Shows the day's activity with one row opened for editing, then the history with its month and
 * day pickers. Both halves use the same ReportForm, reached through different dashboard buttons,
 * and both leave it through Back. The history can therefore follow the day list directly. A half
 * whose button is not on the dashboard says so and is skipped without counting as a failure.
 * Nothing is saved: the opened row is left through its cancel button.
 */
#include "Tour.h"
#include "chapters/Chapters.h"

namespace Velmora::Tour {
namespace {

// The first row of the list that opens a form of its own (a sale, a
// delivery, ...); empty when the list shows none.
std::string FirstEditableRow(Tour& tour) {
  AppSession& app = tour.App();
  // Rows are numbered from 0 without gaps, so the first inactive one ends the list. The limit of
  // 40 bounds the search in a long list.
  for (int i = 0; i < 40; ++i) {
    const std::string row = "ReportForm/ActivityItem" + std::to_string(i);
    if (!app.Active(row)) break;
    // rfind with position 0 matches only at the start of the title. A title that begins with
    // "INICIO" or "[" is passed over, while one that has either further on is still accepted.
    const std::string title = app.Text(row + "/ActivityOperation");
    // A begin-day row would open the begin-day form over the day in progress:
    // a sale or a delivery is what a driver corrects.
    if (title.rfind("INICIO", 0) != 0 && title.rfind("[", 0) != 0) return row;
  }
  return "";
}

void DayList(Tour& tour) {
  AppSession& app = tour.App();
  if (!app.Active("DashboardForm/ReportBtn")) {
    Tour::Say("  (no ReportBtn on the dashboard now: the day's activity skipped)");
    return;
  }
  tour.Step("The day's activity: newest first, down to the begin of the day");
  tour.Expect(app.Tap("DashboardForm/ReportBtn"));
  if (!tour.Expect(app.WaitFor("ReportForm/ActivityItem0", true, 10))) return;
  tour.Shot("report-day");

  // The row is looked for while the list is on screen, because both its title and its edit button
  // are read from there.
  const std::string row = FirstEditableRow(tour);
  if (row.empty()) {
    tour.Back("ReportForm");
    return;
  }
  tour.Step("A row opened for editing: " + app.Text(row + "/ActivityOperation"));
  tour.Expect(app.Tap(row + "/EditBtn"));
  // Which form opens depends on the kind of row, so the wait is for the list to go and not for a
  // form to come.
  tour.Expect(app.WaitFor("ReportForm", false, 5));
  tour.Shot("report-edit");
  // An opened form's cancel leads back to the list.
  for (const char* form : {"RegisterSaleForm", "RegisterDeliveryForm", "RegisterExpenseForm", "RegisterIncomeForm",
                           "RegisterReturnForm", "AditionalLoadForm"}) {
    const std::string cancel = std::string(form) + "/CancelEditBtn";
    // Just one of these forms can have been opened by the row, so the loop stops at the first
    // cancel button it finds active. If none is, nothing is tapped here and Back is left to deal
    // with the screen.
    if (app.Active(cancel)) {
      tour.Expect(app.Tap(cancel));
      tour.Expect(app.WaitFor("ReportForm", true, 5));
      break;
    }
  }
  tour.Back("ReportForm");
}

void History(Tour& tour) {
  AppSession& app = tour.App();
  if (!app.Active("DashboardForm/HistoryBtn")) {
    Tour::Say("  (no HistoryBtn on the dashboard now: the history skipped)");
    return;
  }
  tour.Step("The history: it opens on yesterday's closed day");
  tour.Expect(app.Tap("DashboardForm/HistoryBtn"));
  // The navigator tells the history apart from the day list, which uses the same form. It also
  // shows on a day without rows, where waiting for the first item would fail.
  if (!tour.Expect(app.WaitFor("ReportForm/Navigator", true, 10))) return;
  tour.Shot("history");

  tour.Step("The history: the month picker, to choose another month");
  tour.Expect(app.Tap("ReportForm/NavigatorMonthBtn"));
  if (tour.Expect(app.WaitFor("ReportForm/NavigatorMonthPanel", true))) tour.Shot("history-month-picker");
  // Both pickers name their close button alike, so the panel in the path decides which one is
  // tapped.
  tour.Expect(app.Tap("ReportForm/NavigatorMonthPanel/NavigatorCloseBtn"));
  tour.Expect(app.WaitFor("ReportForm/NavigatorMonthPanel", false));

  tour.Step("The history: the day picker, and one day back with the arrow");
  tour.Expect(app.Tap("ReportForm/NavigatorDayBtn"));
  if (tour.Expect(app.WaitFor("ReportForm/NavigatorDayPanel", true))) tour.Shot("history-day-picker");
  tour.Expect(app.Tap("ReportForm/NavigatorDayPanel/NavigatorCloseBtn"));
  tour.Expect(app.Tap("ReportForm/NavigatorPrevBtn"));
  tour.Expect(app.WaitFor("ReportForm/NavigatorDayPanel", false));
  tour.Shot("history-day-before");
  tour.Back("ReportForm");
}

}  // namespace

// DayList has to leave the report form first, since History looks for its button on the dashboard.
void ReportsChapter(Tour& tour) {
  DayList(tour);
  History(tour);
}

}  // namespace Velmora::Tour
