#include "Tour.h"

#include <algorithm>

#include "chapters/Chapters.h"
#include "harness/SamplePhoto.h"
#include "harness/TempDir.h"

namespace Velmora::Tour {
namespace {

// Types an amount on the form's keypad, digit by digit ("4560" is 45,60 €).
void TypeAmount(Tour& tour, const std::string& form, const std::string& digits) {
  for (char digit : digits) tour.Expect(tour.App().Tap(form + "/EditPricesKey" + std::string(1, digit)));
}

// The receipt's photo: the camera takes the sample picture.
void TakeReceiptPhoto(Tour& tour, const std::string& form, const std::string& picture) {
  tour.Expect(tour.App().Request({{"cmd", "camera"}, {"mode", "file"}, {"file", picture}}));
  tour.Expect(tour.App().Tap(form + "/AddPhotoBtn"));
  tour.Expect(tour.App().WaitFor(form + "/ViewPhotoBtn", true));
}

bool Open(Tour& tour, const std::string& button, const std::string& form) {
  if (!tour.App().Active("DashboardForm/" + button)) {
    Tour::Say("  (no " + button + " on the dashboard now: skipped)");
    return false;
  }
  tour.Expect(tour.App().Tap("DashboardForm/" + button));
  if (!tour.Expect(tour.App().WaitFor(form, true, 10))) return false;
  return tour.Expect(tour.App().WaitFor("Loading", false));
}

// Scrolls `list` so that `node`, inside the list's `content`, starts near
// the top of the list.
void ScrollTo(Tour& tour, const std::string& list, const std::string& content, const std::string& node) {
  const auto rect = [&tour](const std::string& path) { return tour.App().Get(path)["node"]["rect"]; };
  const Json view = rect(list);
  const Json all = rect(content);
  const Json target = rect(node);
  if (!view.is_array() || !all.is_array() || !target.is_array()) {
    tour.Problem("no rectangles for " + list + " and " + node);
    return;
  }
  const double contentTop = all[1].get<double>();
  const double range = all[3].get<double>() - view[3].get<double>();
  if (range <= 0) return;
  const double offset = target[1].get<double>() - contentTop - 150;  // its heading too
  const double position = 1 - std::clamp(offset / range, 0.0, 1.0);
  tour.Expect(tour.App().Request({{"cmd", "scroll"}, {"path", list}, {"position", position}}));
  tour.Expect(tour.App().Wait(Tour::kSettle));
}

// Saves and waits for the dashboard again.
void Save(Tour& tour, const std::string& form) {
  tour.Expect(tour.App().Tap(form + "/SaveBtn"));
  tour.Expect(tour.App().WaitFor(form, false, 15));
  tour.Expect(tour.App().WaitFor("DashboardForm", true, 15));
  tour.Expect(tour.App().WaitFor("Loading", false, 15));
  tour.Expect(tour.App().Wait(Tour::kSettle));
}

}  // namespace

void ExpensesChapter(Tour& tour) {
  E2e::TempDir pictures("velmora-tour-photos");
  const std::string receipt = pictures.File("recibo.jpg");
  if (!E2e::WriteSamplePhoto(receipt, 1)) tour.Problem("the sample receipt could not be written");

  const std::string expense = "RegisterExpenseForm";
  tour.Step("From the dashboard to the expense form: the three usual amounts, none set yet");
  if (Open(tour, "RegisterExpenseBtn", expense)) {
    tour.Shot("expense");
    tour.Step("The expense: the first usual amount set to 45,60 € on the keypad");
    tour.Expect(tour.App().Tap(expense + "/ButtonEdit"));
    tour.Expect(tour.App().WaitFor(expense + "/EditPricesPanel", true));
    TypeAmount(tour, expense, "4560");
    tour.Shot("expense-keypad");
    tour.Expect(tour.App().Tap(expense + "/EditPricesKeyAccept"));
    tour.Expect(tour.App().WaitFor(expense + "/EditPricesPanel", false));
    tour.Expect(tour.App().Type(expense + "/ConceptDescriptionEd", "Gasoil, estación norte"));
    TakeReceiptPhoto(tour, expense, receipt);
    tour.Step("The expense filled in: amount, concept and the receipt's photo");
    tour.Shot("expense-filled");
    Save(tour, expense);
  }

  const std::string income = "RegisterIncomeForm";
  tour.Step("From the dashboard to the income form (other collections)");
  if (Open(tour, "RegisterIncomeBtn", income)) {
    tour.Expect(tour.App().Type(income + "/ConceptDescriptionEd", "Cobro factura pendiente"));
    tour.Expect(tour.App().Tap(income + "/ButtonEdit"));
    tour.Expect(tour.App().WaitFor(income + "/EditPricesPanel", true));
    TypeAmount(tour, income, "2500");
    tour.Step("The income's amount typed on the keypad: 25,00 €");
    tour.Shot("income-keypad");
    tour.Expect(tour.App().Tap(income + "/EditPricesKeyAccept"));
    tour.Expect(tour.App().WaitFor(income + "/EditPricesPanel", false));
    TakeReceiptPhoto(tour, income, receipt);
    tour.Step("The income filled in");
    tour.Shot("income-filled");
    Save(tour, income);
  }

  tour.Step("The expense form again: the amount chosen last and the concept used before are offered");
  if (Open(tour, "RegisterExpenseBtn", expense)) {
    tour.Shot("expense-remembered");
    tour.Back(expense);
  }

  tour.Step("The daily report after them: the expense and the income with their totals");
  if (tour.App().Active("DashboardForm/ShowDailyReportBtn")) {
    tour.Expect(tour.App().Tap("DashboardForm/ShowDailyReportBtn"));
    tour.Expect(tour.App().WaitFor("DashboardForm/ExpensesList", true));
    tour.Expect(tour.App().Wait(Tour::kSettle));
    ScrollTo(tour, "DashboardForm/ActivitySR", "DashboardForm/ActivityContent", "DashboardForm/ExpensesList");
    tour.Shot("expenses-report");
    tour.Expect(tour.App().Request({{"cmd", "scroll"}, {"path", "DashboardForm/ActivitySR"}, {"position", 1}}));
    if (tour.App().Active("DashboardForm/HideDailyReportBtn")) {
      tour.Expect(tour.App().Tap("DashboardForm/HideDailyReportBtn"));
      tour.Expect(tour.App().Wait(Tour::kSettle));
    }
  }
}

}  // namespace Velmora::Tour
