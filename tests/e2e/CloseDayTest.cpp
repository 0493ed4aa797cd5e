// The close-day screen against the devserver: the demo driver closes the
// open day with what is left on the vehicle and the day's takings, with a
// photo; a closing the server refuses leaves the day open.

#include <array>
#include <chrono>
#include <memory>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include "E2eTest.h"
#include "harness/LoopbackHttp.h"
#include "harness/RowFinder.h"
#include "harness/SamplePhoto.h"
#include "harness/ServerView.h"

namespace Velmora::E2e {
namespace {

using Json = nlohmann::json;

// The vehicle counters of each count of the table, in payload order.
constexpr std::array<const char*, 7> kStems = {"buta", "pr11", "pr35", "glp", "c901", "c904", "c907"};
// Same order as kStems: index i names one product in both arrays. TypeCounts relies on it, so
// reordering only one would type a product's count into another's field.
constexpr std::array<const char*, 7> kInputs = {"butanoEd",     "propano11Ed",  "propano35Ed", "glpEd",
                                                "camping901Ed", "camping904Ed", "camping907Ed"};

// The index plus one is the month's number, and each text must equal the navigator's label
// exactly.
constexpr std::array<const char*, 12> kMonths = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                                 "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// A date "yyyy-MM-dd" (or the navigator's day, month name and year) as a
// count of days.
std::chrono::sys_days Day(int year, int month, int day) {
  // Whole days, so that subtracting two dates is right across month and year ends: 2024-03-01 less
  // 2024-02-28 gives 2.
  return std::chrono::sys_days(std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day));
}
// Reads fixed positions, so the text must start with a zero-padded date; whatever follows the
// tenth character is ignored.
std::chrono::sys_days Day(const std::string& date) {
  return Day(std::stoi(date.substr(0, 4)), std::stoi(date.substr(5, 2)), std::stoi(date.substr(8, 2)));
}

class CloseDay : public E2eTest {
 protected:
  void SetUp() override {
    StartServer({"--faults"});
    KeepPhotosAsTaken();
    StartApp();
    LogIn();
    ExpectOk(app->WaitFor("Loading", false));
    view = std::make_unique<ServerView>(server->Root(), kDriver, kPassword);
  }

  // What closes each product: on board less paid, unpaid and damaged.
  std::array<long long, 7> CountsThatClose() const {
    const Json vehicle = view->DriversVehicle();
    std::array<long long, 7> counts{};
    for (std::size_t i = 0; i < kStems.size(); ++i) {
      const std::string stem = kStems[i];
      // With 40 on board, 5 paid, 3 unpaid and 2 damaged, 30 closes the product. A counter the
      // vehicle lacks counts as 0.
      counts[i] = vehicle.value(stem, 0) - vehicle.value(stem + "Paid", 0) - vehicle.value(stem + "Unpaid", 0) -
                  vehicle.value(stem + "Damaged", 0);
    }
    return counts;
  }
  int EndsOfDay() const {
    int count = 0;
    const Json activities = view->Activities();
    // Operation 2 is the end of day; the comparison adds 1 or 0. Tests compare the count before
    // and after saving, so earlier closings do not matter.
    for (const auto& a : activities) count += a["operation"].get<int>() == 2;
    return count;
  }

  void OpenTheScreen() {
    ExpectOk(app->Tap("DashboardForm/SectionDayOpen/EndDayBtn"));
    ExpectOk(app->WaitFor("CloseDayForm/SaveBtn", true));
  }
  void TypeCounts(const std::array<long long, 7>& counts) {
    for (std::size_t i = 0; i < counts.size(); ++i) {
      ExpectOk(app->Type(std::string("CloseDayForm/") + kInputs[i], std::to_string(counts[i])));
    }
  }
  // The amount's keypad, its digits, accept.
  void TypeAmount(const std::string& amount, long long cents) {
    ExpectOk(app->Tap("CloseDayForm/" + amount));
    ExpectOk(app->WaitFor("CloseDayForm/EditPricesPanel", true));
    // Cleared first, so that digits already in the keypad do not join the new ones.
    ExpectOk(app->Tap("CloseDayForm/EditPricesKeyClear"));
    // Amounts are keyed in cents without a separator: 1234 taps 1, 2, 3, 4. For zero no digit is
    // tapped and the cleared amount stands. A negative amount cannot be entered, so callers pass
    // zero instead.
    if (cents > 0) {
      for (char digit : std::to_string(cents)) ExpectOk(app->Tap(std::string("CloseDayForm/EditPricesKey") + digit));
    }
    ExpectOk(app->Tap("CloseDayForm/EditPricesKeyAccept"));
    ExpectOk(app->WaitFor("CloseDayForm/EditPricesPanel", false));
  }
  // The takings as the screen's own report gives them, on its information
  // tab, matched against the server's activities; then back to the returns.
  long long DayTotalOnTheInfoTab() {
    // The figure comes from the server's activities, not from the screen. Waiting for the same
    // text on the screen is what checks the two against each other, and callers then split this
    // total into cash and bank.
    const long long total = view->CurrentDay().TotalCents();
    ExpectOk(app->Tap("CloseDayForm/InfoBtn"));
    ExpectOk(app->WaitForText("CloseDayForm/DailyReportTotal", Money(total), 20));
    ExpectOk(app->Tap("CloseDayForm/DevolutionBtn"));
    ExpectOk(app->WaitFor("CloseDayForm/DevolutionPanel", true));
    return total;
  }
  // `sample` picks the picture, so that a test can tell a replaced photo from the first by its
  // bytes. A failed ASSERT only leaves this method, which is why callers check HasFatalFailure
  // afterwards.
  void TakePhoto(const std::string& file, int sample) {
    ASSERT_TRUE(WriteSamplePhoto(dir.File(file), sample));
    ExpectOk(app->Request({{"cmd", "camera"}, {"mode", "file"}, {"file", dir.File(file)}}));
    ExpectOk(app->Tap("CloseDayForm/AddPhotoBtn"));
    ExpectOk(app->WaitFor("CloseDayForm/ViewPhotoBtn", true));
  }
  // The history stepped with its arrows to `date` (yyyy-MM-dd), from the
  // date its navigator shows.
  void ShowHistoryOf(const std::string& date) {
    int month = 0;
    for (std::size_t i = 0; i < kMonths.size(); ++i) {
      if (app->Text("ReportForm/NavMonthLabel") == kMonths[i]) month = static_cast<int>(i) + 1;
    }
    // Zero means the label matched no month; the day count below would then be meaningless.
    ASSERT_GT(month, 0) << app->Text("ReportForm/NavMonthLabel");
    const auto shown = Day(std::stoi(app->Text("ReportForm/NavYearLabel")), month,
                           std::stoi(app->Text("ReportForm/NavDayLabel")));
    // Positive steps go forward, negative ones back: from 3 March to 1 March is -2, so the
    // previous arrow is tapped twice.
    const long steps = (Day(date) - shown).count();
    for (long i = 0; i < std::labs(steps); ++i) {
      ExpectOk(app->Tap(steps > 0 ? "ReportForm/NavigatorNextBtn" : "ReportForm/NavigatorPrevBtn"));
    }
    // The label has no leading zero, so "07" is turned into "7" before comparing.
    ExpectOk(app->WaitForText("ReportForm/NavDayLabel", std::to_string(std::stoi(date.substr(8, 2)))));
  }
  // Saves and answers the end-of-day question with accept.
  void SaveAndConfirm() {
    ExpectOk(app->Tap("CloseDayForm/SaveBtn"));
    ExpectOk(app->WaitFor("Dialog/AcceptBtn", true));
    EXPECT_EQ(app->Text("Dialog/Title"), "Finalizar el día");
    EXPECT_EQ(app->Text("Dialog/Message"),
              "¿Desea finalizar el día?\n\nCompruebe que ha registrado todas las operaciones antes.");
    ExpectOk(app->Tap("Dialog/AcceptBtn"));
  }
  std::unique_ptr<ServerView> view;
};

TEST_F(CloseDay, TheDriverClosesTheOpenDayWithWhatIsLeftAndTheTakings) {
  ASSERT_TRUE(app->Active("DashboardForm/SectionDayOpen")) << "the demo driver's day is open";
  // Read before the closing, which empties the vehicle on the server.
  const auto counts = CountsThatClose();
  const Json vehicle = view->DriversVehicle();
  OpenTheScreen();
  EXPECT_EQ(app->Text("CloseDayForm/ProductsTable0"), std::to_string(vehicle.value("buta", 0)));
  EXPECT_EQ(app->Text("CloseDayForm/ProductsTable1"), std::to_string(vehicle.value("butaPaid", 0)));
  // Cells are numbered row by row, five to a row, so the seventh product's first cell is 6 * 5 =
  // 30.
  EXPECT_EQ(app->Text("CloseDayForm/ProductsTable30"), std::to_string(vehicle.value("c907", 0)));

  // One count off shows red and stops the closing.
  TypeCounts(counts);
  // The result is what should close less what was typed, so one too many gives -1. The right count
  // is typed back before going on.
  ExpectOk(app->Type("CloseDayForm/butanoEd", std::to_string(counts[0] + 1)));
  EXPECT_EQ(app->Text("CloseDayForm/ProductsRow0/Result"), "-1");
  ExpectOk(app->Type("CloseDayForm/butanoEd", std::to_string(counts[0])));
  for (int row = 0; row < 7; ++row) {
    EXPECT_EQ(app->Text("CloseDayForm/ProductsRow" + std::to_string(row) + "/Result"), "0") << row;
  }

  const long long total = DayTotalOnTheInfoTab();
  ASSERT_GT(total, 0) << "the demo day has takings";
  // Integer division drops the remainder and the cash takes it up: 1000 cents give 333 for the
  // bank and 667 in cash, so both always add up to the total.
  const long long bank = total / 3;
  const long long cash = total - bank;
  TypeAmount("EditCashValueBtn", cash);
  TypeAmount("EditBankValueBtn", bank);
  EXPECT_EQ(app->Text("CloseDayForm/CashValueLabel"), Money(cash));
  EXPECT_EQ(app->Text("CloseDayForm/BankValueLabel"), Money(bank));

  const std::string photo = dir.File("slip.jpg");
  ASSERT_TRUE(WriteSamplePhoto(photo, 1));
  ExpectOk(app->Request({{"cmd", "camera"}, {"mode", "file"}, {"file", photo}}));
  ExpectOk(app->Tap("CloseDayForm/AddPhotoBtn"));
  ExpectOk(app->WaitFor("CloseDayForm/ViewPhotoBtn", true));

  const int endsBefore = EndsOfDay();
  SaveAndConfirm();
  ExpectOk(app->WaitFor("DashboardForm/SectionDayClosed/BeginDayBtn", true, 20));
  ExpectOk(app->WaitFor("Loading", false));
  EXPECT_FALSE(app->Active("DashboardForm/SectionDayOpen"));
  ExpectOk(app->WaitFor("CloseDayForm", false));

  // The server has the end of day, newest, with what the screen sent.
  EXPECT_EQ(EndsOfDay(), endsBefore + 1);
  const Json closing = view->Activities()[0];
  EXPECT_EQ(closing["operation"], 2);
  // Seven counts in kStems order, each with its semicolon, then cash and bank in cents, with none
  // at the end: "30;12;4;0;6;2;3;667;333".
  std::string payload;
  for (long long count : counts) payload += std::to_string(count) + ";";
  payload += std::to_string(cash) + ";" + std::to_string(bank);
  EXPECT_EQ(closing["payload"], payload);
  EXPECT_EQ(Cents(closing["closeDayCash"]), cash);
  EXPECT_EQ(Cents(closing["closeDayBank"]), bank);
  // The whole reference must match: a number, a semicolon and a path ending in the photo's date
  // and time. A missing field reads as empty text and fails the match.
  EXPECT_TRUE(std::regex_match(closing.value("attachments", ""), std::regex(R"(\d+;.*photo_\d{8}_\d{6}\.jpg)")))
      << closing.dump();
  // The default of -1 makes a missing counter fail here instead of passing as an empty vehicle.
  EXPECT_EQ(view->DriversVehicle().value("buta", -1), 0) << "a closed day leaves the vehicle empty";
  EXPECT_EQ(QuitApp(), 0);
}

TEST_F(CloseDay, TheClosedDaysPhotoIsChangedFromTheHistoryAndNothingElse) {
  // Kept for the check on the reopened closing, since by then the vehicle no longer holds these
  // numbers.
  const auto counts = CountsThatClose();
  OpenTheScreen();
  TypeCounts(counts);
  const long long total = DayTotalOnTheInfoTab();
  // Expenses can exceed sales and incomes, and the keypad takes no negative amount. The bank
  // amount is left untouched.
  const long long cash = total > 0 ? total : 0;
  TypeAmount("EditCashValueBtn", cash);
  TakePhoto("slip.jpg", 1);
  if (HasFatalFailure()) return;
  SaveAndConfirm();
  ExpectOk(app->WaitFor("DashboardForm/SectionDayClosed/BeginDayBtn", true, 20));
  ExpectOk(app->WaitFor("Loading", false));
  // The newest activity comes first, so right after saving this is the closing. It is kept whole
  // as the reference for the comparison after the edit.
  const Json closing = view->Activities()[0];
  ASSERT_EQ(closing["operation"], 2);
  ASSERT_TRUE(view->StoredPhoto(closing) == SamplePhotoBytes(1)) << closing.dump();
  // The question was answered as soon as it showed: its hide, and the
  // dashboard's, may still be waiting for their retry.
  Settle();
  ExpectOk(app->WaitFor("Dialog", false));
  ExpectOk(app->WaitFor("DashboardForm/SectionDayClosed/BeginDayBtn", true));

  // A closed day is in the history: its end-of-day row opens the screen on
  // the closing, where only the photo can change.
  ExpectOk(app->Tap("DashboardForm/HistoryBtn"));
  ExpectOk(app->WaitFor("ReportForm/Navigator", true));
  ShowHistoryOf(closing["activityDate"].get<std::string>().substr(0, 10));
  if (HasFatalFailure()) return;
  const std::string row = ButtonInRow(*app, "ReportForm", "CIERRE DÍA", "EditBtn");
  ASSERT_FALSE(row.empty()) << "the history lists the closing";
  ExpectOk(app->Tap(row));
  ExpectOk(app->WaitFor("CloseDayForm/SaveEditBtn", true));
  ExpectOk(app->WaitFor("ReportForm", false));
  EXPECT_EQ(app->Text("CloseDayForm/TitleLabel"), "ED. CERRAR DIA");
  EXPECT_EQ(app->Text("CloseDayForm/butanoEd"), std::to_string(counts[0]));
  EXPECT_TRUE(app->Get("CloseDayForm/butanoEd")["node"].value("readOnly", false));
  EXPECT_EQ(app->Text("CloseDayForm/ProductsTable0"), "-");
  EXPECT_EQ(app->Text("CloseDayForm/CashValueLabel"), Money(cash));
  EXPECT_FALSE(app->Active("CloseDayForm/InfoBtn"));
  ExpectOk(app->Wait(0.7));
  // Another sample number than the first photo's, so the stored bytes prove that the picture was
  // really replaced.
  TakePhoto("slip-again.jpg", 4);
  if (HasFatalFailure()) return;
  ExpectOk(app->Tap("CloseDayForm/SaveEditBtn"));
  ExpectOk(app->WaitFor("CloseDayForm", false, 20));
  ExpectOk(app->WaitFor("ReportForm", true));
  ExpectOk(app->WaitFor("Loading", false));
  EXPECT_FALSE(app->Active("Dialog")) << app->Text("Dialog/Message");
  EXPECT_EQ(app->Text("ReportForm/TitleLabel"), "HISTORICO") << "back to where it was opened from";

  // The same closing with its counts and amounts, and the new picture.
  const Json after = view->Activity(closing["id"].get<int>());
  ASSERT_TRUE(after.is_object());
  // Compared field by field because the attachment has to differ while the rest stays the same.
  for (const char* field : {"payload", "activityDate", "vehicle", "closeDayCash", "closeDayBank"}) {
    EXPECT_EQ(after[field], closing[field]) << field;
  }
  EXPECT_NE(after["attachments"], closing["attachments"]);
  EXPECT_TRUE(view->StoredPhoto(after) == SamplePhotoBytes(4)) << after.dump();
  EXPECT_EQ(view->DriversVehicle().value("buta", -1), 0) << "the day stays closed";
  EXPECT_EQ(QuitApp(), 0);
}

TEST_F(CloseDay, AClosingTheServerRefusesShowsWhyAndLeavesTheDayOpen) {
  const auto counts = CountsThatClose();
  OpenTheScreen();
  TypeCounts(counts);
  const long long total = DayTotalOnTheInfoTab();
  TypeAmount("EditCashValueBtn", total > 0 ? total : 0);

  const int endsBefore = EndsOfDay();
  Fault({{"path", "activities"}, {"method", "POST"}, {"status", 500}});
  SaveAndConfirm();
  // The refusal comes while the question is still shrinking away: the
  // dialog shows it once that is over (waitFor waits for that).
  ExpectOk(app->WaitFor("Dialog/OkBtn", true, 20));
  EXPECT_EQ(app->Text("Dialog/Title"), "Registrar operación");
  EXPECT_NE(app->Text("Dialog/Message").find("Fallo simulado"), std::string::npos) << app->Text("Dialog/Message");
  ExpectOk(app->Tap("Dialog/OkBtn"));
  ExpectOk(app->WaitFor("Dialog", false));
  EXPECT_TRUE(app->Active("CloseDayForm"));
  EXPECT_EQ(app->Text("CloseDayForm/butanoEd"), std::to_string(counts[0])) << "what was typed is still there";

  EXPECT_EQ(EndsOfDay(), endsBefore);
  ExpectOk(app->Tap("CloseDayForm/CancelBtn"));
  ExpectOk(app->WaitFor("DashboardForm/SectionDayOpen", true));
  EXPECT_EQ(QuitApp(), 0);
}

}  // namespace
}  // namespace Velmora::E2e
