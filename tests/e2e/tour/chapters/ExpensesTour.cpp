/*
 * Registers an expense and an income through their forms, then looks at what the app keeps of
 * them. Both forms follow the same path: amount on the keypad, concept, photo, save. The later
 * steps depend on those saves, since the reopened expense form shows the remembered values and the
 * daily report lists both entries. A form that does not open skips its own block, and the chapter
 * goes on with the next.
 */
#include "Tour.h"

#include "chapters/Chapters.h"
#include "harness/SamplePhoto.h"
#include "harness/TempDir.h"

namespace Velmora::Tour {

void ExpensesChapter(Tour& tour) {
  E2e::TempDir pictures("velmora-tour-photos");
  const std::string receipt = pictures.File("recibo.jpg");
  // A failed write is noted and the chapter goes on. The one receipt serves both forms, so its
  // directory is held until the chapter ends.
  if (!E2e::WriteSamplePhoto(receipt, 1, Tour::kPhotoSide)) tour.Problem("the sample receipt could not be written");

  const std::string expense = "RegisterExpenseForm";
  tour.Step("From the dashboard to the expense form: the three usual amounts, none set yet");
  if (tour.OpenForm("RegisterExpenseBtn", expense)) {
    tour.Shot("expense");
    tour.Step("A long amount, 99999,99 €: it shows whole, smaller, beside its button");
    tour.Expect(tour.App().Tap(expense + "/ButtonEdit"));
    tour.Expect(tour.App().WaitFor(expense + "/EditPricesPanel", true));
    // The keypad takes cents: 9999999 is 99999,99 €.
    tour.TypeAmount(expense, "9999999");
    tour.Expect(tour.App().Tap(expense + "/EditPricesKeyAccept"));
    tour.Expect(tour.App().WaitFor(expense + "/EditPricesPanel", false));
    tour.Shot("expense-long-amount");
    tour.Step("The expense: the first usual amount set to 45,60 € on the keypad");
    // The same button is edited a second time before any save, so the expense is registered with
    // 45,60 € and the long amount serves just for its picture.
    tour.Expect(tour.App().Tap(expense + "/ButtonEdit"));
    tour.Expect(tour.App().WaitFor(expense + "/EditPricesPanel", true));
    tour.TypeAmount(expense, "4560");
    tour.Shot("expense-keypad");
    tour.Expect(tour.App().Tap(expense + "/EditPricesKeyAccept"));
    tour.Expect(tour.App().WaitFor(expense + "/EditPricesPanel", false));
    tour.Expect(tour.App().Type(expense + "/ConceptDescriptionEd", "Gasoil, estación norte"));
    tour.TakePhoto(expense, receipt);
    tour.Step("The expense filled in: amount, concept and the receipt's photo");
    tour.Shot("expense-filled");
    tour.SaveForm(expense);
  }

  const std::string income = "RegisterIncomeForm";
  tour.Step("From the dashboard to the income form (other collections)");
  if (tour.OpenForm("RegisterIncomeBtn", income)) {
    tour.Expect(tour.App().Type(income + "/ConceptDescriptionEd", "Cobro factura pendiente"));
    tour.Expect(tour.App().Tap(income + "/ButtonEdit"));
    tour.Expect(tour.App().WaitFor(income + "/EditPricesPanel", true));
    tour.TypeAmount(income, "2500");
    tour.Step("The income's amount typed on the keypad: 25,00 €");
    tour.Shot("income-keypad");
    tour.Expect(tour.App().Tap(income + "/EditPricesKeyAccept"));
    tour.Expect(tour.App().WaitFor(income + "/EditPricesPanel", false));
    tour.TakePhoto(income, receipt);
    tour.Step("The income filled in");
    tour.Shot("income-filled");
    tour.SaveForm(income);
  }

  tour.Step("The expense form again: the amount chosen last and the concept used before are offered");
  // Opened to look at what is offered: Back leaves the form with nothing saved, so the report
  // below still holds one expense from this chapter.
  if (tour.OpenForm("RegisterExpenseBtn", expense)) {
    tour.Shot("expense-remembered");
    tour.Back(expense);
  }

  tour.Step("The daily report after them: the expense and the income with their totals");
  if (tour.App().Active("DashboardForm/ShowDailyReportBtn")) {
    tour.Expect(tour.App().Tap("DashboardForm/ShowDailyReportBtn"));
    tour.Expect(tour.App().WaitFor("DashboardForm/ExpensesList", true));
    // The list has to settle first, because the scroll that follows aims at its place in the
    // content.
    tour.Expect(tour.App().Wait(Tour::kSettle));
    tour.ScrollTo("DashboardForm/ActivitySR", "DashboardForm/ActivityContent", "DashboardForm/ExpensesList");
    tour.Shot("expenses-report");
    // Position 1 is the top of the report, the opposite end from the 0 that the returns chapter
    // uses for its foot.
    tour.Expect(tour.App().Request({{"cmd", "scroll"}, {"path", "DashboardForm/ActivitySR"}, {"position", 1}}));
    if (tour.App().Active("DashboardForm/HideDailyReportBtn")) {
      tour.Expect(tour.App().Tap("DashboardForm/HideDailyReportBtn"));
      tour.Expect(tour.App().Wait(Tour::kSettle));
    }
  }
}

}  // namespace Velmora::Tour
