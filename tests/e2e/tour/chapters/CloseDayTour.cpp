/*
 * Walks the close-day screen from the dashboard until the day has ended, checking what the app
 * shows against the server's figures. The cylinders to hand back are worked out from the screen's
 * own table, and the day's total is read from the server before anything is saved. Both results
 * feed what is typed later: the seven quantities, and the cash and bank amounts that add up to the
 * total. The same total is looked for again on the dashboard's report once the day is closed.
 */
#include <array>
#include <string>

#include "Tour.h"
#include "chapters/Chapters.h"
#include "harness/SamplePhoto.h"
#include "harness/ServerView.h"
#include "harness/TempDir.h"

namespace Velmora::Tour {
namespace {

// Entry i belongs to table row i and to counts[i] in the chapter, so a changed order would type
// one product's count into another's field.
constexpr std::array<const char*, 7> kInputs = {"butanoEd",     "propano11Ed",  "propano35Ed", "glpEd",
                                                "camping901Ed", "camping904Ed", "camping907Ed"};

// stoll reads the leading digits and throws on text without a number or out of range; both cases
// end as 0, so an empty cell counts as none.
long long Number(const std::string& text) {
  try {
    return std::stoll(text);
  } catch (...) {
    return 0;
  }
}

// The end-day button of whichever day panel shows; empty when no day is open.
std::string EndDayButton(AppSession& app) {
  for (const char* panel : {"SectionDayOpen", "SectionClosePending"}) {
    const std::string path = std::string("DashboardForm/") + panel + "/EndDayBtn";
    if (app.Active(path)) return path;
  }
  return {};
}

}  // namespace

void CloseDayChapter(Tour& tour) {
  AppSession& app = tour.App();
  const std::string endDay = EndDayButton(app);
  if (endDay.empty()) {
    Tour::Say("  (no day open on the dashboard: the close-day screen skipped)");
    return;
  }
  const E2e::ServerView server(tour.ServerRoot(), Tour::kDriver, Tour::kPassword);

  tour.Step("From the dashboard to the close-day screen: the vehicle's counters, product by product");
  tour.Expect(app.Tap(endDay));
  if (!tour.Expect(app.WaitFor("CloseDayForm/SaveBtn", true, 10))) return;
  tour.Expect(app.WaitFor("Loading", false));
  tour.Shot("close-day");

  // What closes each product: on board less paid, unpaid and damaged.
  std::array<long long, 7> counts{};
  // The table's cells are numbered in one run, five to a row: row 2, column 3 is ProductsTable13.
  // The fifth cell of a row is not read.
  for (int row = 0; row < 7; ++row) {
    const auto cell = [&](int column) {
      return Number(app.Text("CloseDayForm/ProductsTable" + std::to_string(row * 5 + column)));
    };
    // With 20 on board, 12 paid, 3 unpaid and 1 damaged, 4 must come back.
    counts[row] = cell(0) - cell(1) - cell(2) - cell(3);
  }

  tour.Step("The cylinders handed back: one butane short shows red, the right P-11 count green");
  tour.Expect(app.Type("CloseDayForm/butanoEd", std::to_string(counts[0] - 1)));
  tour.Expect(app.Type("CloseDayForm/propano11Ed", std::to_string(counts[1])));
  Tour::Say("  butane: " + app.Text("CloseDayForm/ProductsRow0/Result") +
            ", P-11: " + app.Text("CloseDayForm/ProductsRow1/Result"));
  tour.Shot("close-day-results");

  tour.Step("The information tab: the day's report, whose total the amounts must make up");
  const long long total = server.CurrentDay().TotalCents();
  tour.Expect(app.Tap("CloseDayForm/InfoBtn"));
  tour.Expect(app.WaitForText("CloseDayForm/DailyReportTotal", E2e::Money(total), 20));
  tour.Shot("close-day-report");
  tour.Expect(app.Tap("CloseDayForm/DevolutionBtn"));
  tour.Expect(app.WaitFor("CloseDayForm/DevolutionPanel", true));
  for (int row = 0; row < 7; ++row) {
    // Butane gets its full count here, in place of the one-short value typed for the earlier
    // picture.
    tour.Expect(app.Type(std::string("CloseDayForm/") + kInputs[row], std::to_string(counts[row])));
  }

  // Part by card, the rest in cash; a day without takings hands in nothing.
  const long long bank = total > 0 ? total / 300 * 100 : 0;
  // Dividing by 300 first keeps the bank's part in whole euros: 10000 cents give 33 * 100 = 3300,
  // and the cash takes the other 6700. Under 300 cents the bank gets 0. Subtracting, rather than
  // dividing again, makes the two add up to the total exactly.
  const long long cash = total > 0 ? total - bank : 0;
  // Sets one amount through the keypad, a tap for each digit: 6700 is 6, 7, 0, 0. The clear comes
  // first so that no earlier digits stay in front, and for 0 it is all that is done before
  // accepting.
  const auto typeAmount = [&](const std::string& amount, long long cents, const char* shot) {
    tour.Expect(app.Tap("CloseDayForm/" + amount));
    tour.Expect(app.WaitFor("CloseDayForm/EditPricesPanel", true));
    tour.Expect(app.Tap("CloseDayForm/EditPricesKeyClear"));
    if (cents > 0) {
      for (char digit : std::to_string(cents)) tour.Expect(app.Tap(std::string("CloseDayForm/EditPricesKey") + digit));
    }
    if (shot != nullptr) tour.Shot(shot);
    tour.Expect(app.Tap("CloseDayForm/EditPricesKeyAccept"));
    tour.Expect(app.WaitFor("CloseDayForm/EditPricesPanel", false));
  };
  tour.Step("The cash handed in, typed in cents on the keypad: " + E2e::Money(cash));
  typeAmount("EditCashValueBtn", cash, "close-day-keypad");
  typeAmount("EditBankValueBtn", bank, nullptr);

  tour.Step("Every product closed, the amounts of the report (" + E2e::Money(bank) +
            " to the bank) and a photo of the paying-in slip");
  const E2e::TempDir photos("velmora-tour");
  const std::string photo = photos.File("slip.jpg");
  if (E2e::WriteSamplePhoto(photo, 2, Tour::kPhotoSide)) {
    tour.Expect(app.Request({{"cmd", "camera"}, {"mode", "file"}, {"file", photo}}));
    tour.Expect(app.Tap("CloseDayForm/AddPhotoBtn"));
    tour.Expect(app.WaitFor("CloseDayForm/ViewPhotoBtn", true));
  }
  tour.Shot("close-day-ready");

  tour.Step("Save: the app asks before it ends the day");
  tour.Expect(app.Tap("CloseDayForm/SaveBtn"));
  // Without the question there is nothing to accept, so the dialog's text is printed and the steps
  // for a closed day are left out.
  if (!tour.Expect(app.WaitFor("Dialog/AcceptBtn", true, 10))) {
    Tour::Say("  dialog: " + Tour::OneLine(app.Text("Dialog/Message")));
    return;
  }
  tour.Shot("close-day-question");
  tour.Expect(app.Tap("Dialog/AcceptBtn"));

  tour.Step("The day is closed: the dashboard offers to open a new one");
  tour.Expect(app.WaitFor("DashboardForm/SectionDayClosed/BeginDayBtn", true, 20));
  tour.Expect(app.WaitFor("Loading", false));
  tour.Shot("day-closed");

  tour.Step("The closed day's report shared as a PDF: with what was handed back");
  tour.Expect(app.Tap("DashboardForm/ShowDailyReportBtn"));
  tour.Expect(app.WaitForText("DashboardForm/DailyReportTotal", E2e::Money(total), 20));
  tour.SharePdf("DashboardForm", "day-closed-report-pdf");
  tour.Expect(app.Tap("DashboardForm/HideDailyReportBtn"));
  tour.Expect(app.Wait(Tour::kSettle));
}

}  // namespace Velmora::Tour
