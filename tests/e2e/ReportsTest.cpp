// The day's activity and the history of the demo driver against what the
// devserver holds.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "E2eTest.h"
#include "harness/LoopbackHttp.h"
#include "harness/ServerView.h"

namespace Velmora::E2e {
namespace {

using Json = nlohmann::json;

// A product's number is its index here, so the empty entry 0 makes number 1 "Butano" and number 7
// "904". Title checks the range 1 to 7 before it indexes, so a product added here needs that bound
// moved too.
const char* const kProducts[] = {"", "Butano", "P-11", "P-35", "GLP", "901", "907", "904"};

// The first `count` characters (code points) of a UTF-8 text.
std::string Left(const std::string& text, std::size_t count) {
  std::size_t bytes = 0;
  // Each pass takes one lead byte and then its continuation bytes (10xxxxxx), so the cut never
  // falls inside a character. Left("Lucía", 4) gives "Lucí", which is 5 bytes because "í" takes
  // two. A text shorter than `count` comes back whole.
  for (std::size_t chars = 0; bytes < text.size() && chars < count; ++chars) {
    ++bytes;
    while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) ++bytes;
  }
  return text.substr(0, bytes);
}

std::string OneLine(std::string text) {
  // One space for each byte replaced, so the length stays the same and "\r\n" becomes two spaces.
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

// A typed text as a title shows it: its first 30 characters, on one line,
// and "…" when it went on.
std::string Typed(const std::string& payload) {
  // The cut comes before the line breaks are replaced, and the sizes compared are bytes of the
  // same text: exactly 30 characters get no "…", 31 do.
  const std::string start = Left(payload, 30);
  return OneLine(start) + (start.size() < payload.size() ? "…" : "");
}

// What a row of the list says for an activity of the server, and where.
class Expected {
 public:
  // Both lists are read once, here, so a later change on the server needs a new Expected. The
  // parentheses matter: with braces, nlohmann::json may wrap the list in another array.
  explicit Expected(const ServerView& server) : _vehicles(server.Data("vehicles")["vehicles"]),
                                                _sites(server.Data("sites")["sites"]) {}

  // The fields are read before the switch, whatever the operation uses. One that is missing or of
  // another type throws, and so fails the test.
  std::string Title(const Json& a) const {
    const int operation = a["operation"].get<int>();
    const std::string payload = a["payload"].get<std::string>();
    const int product = a["product"].get<int>();
    // A number outside the table, such as 0, gives an empty name instead of a read past the array.
    const std::string name = product >= 1 && product <= 7 ? kProducts[product] : "";
    const std::string units = std::to_string(a["units"].get<int>());
    const std::string price = Money(Cents(a["price"]));
    // The numbers are the server's operation codes. Only a sale (3) shows units and price
    // together: one unit of product 1 at 18,50 € reads "Butano [1x18,50 €]". A code without a case
    // gives "?".
    switch (operation) {
      case 1: return "INICIO DÍA " + Vehicle(a["vehicle"].get<int>())["name"].get<std::string>() + " (" +
                     Depot(payload, a["vehicle"].get<int>()) + ")";
      case 2: return "CIERRE DÍA";
      case 3: return name + " [" + units + "x" + price + "]";
      case 4: return name + " [" + units + "]";
      case 5: return "BAJA " + name + " [" + units + "]";
      case 6: return "DEF: " + name + " [" + units + "]";
      case 8: return "[AB] " + Typed(payload);
      case 10: return "CARGA ADICIONAL";
      case 11:
      case 17: return Typed(payload) + " [" + price + "]";
      default: return "?";
    }
  }

 private:
  Json Vehicle(int id) const {
    for (const auto& v : _vehicles) {
      if (v["id"].get<int>() == id) return v;
    }
    // An unknown vehicle still has both keys, as text, because Title and Depot convert them to
    // strings and a null would throw.
    return Json{{"name", ""}, {"siteName", ""}};
  }
  std::string Depot(const std::string& payload, int vehicle) const {
    // The depot is what follows the last ';' of the payload: one ending in ";S3" names the site
    // with id 3. With no ';', or no site of that id, the name falls back to the vehicle's own
    // siteName.
    const auto field = payload.rfind(';');
    const std::string depot = field == std::string::npos ? "" : payload.substr(field + 1);
    for (const auto& s : _sites) {
      if (depot == "S" + std::to_string(s["id"].get<int>())) return s["name"].get<std::string>();
    }
    return Vehicle(vehicle)["siteName"].get<std::string>();
  }

  Json _vehicles;
  Json _sites;
};

// Each test calls StartDay, takes the activities it expects from the server with Day or History,
// and has ExpectRows compare them with the screen. An activity's index in those vectors is also
// its row in the list, which is how FirstRowOf finds the row to tap.
class Reports : public E2eTest {
 protected:
  // Comes first in a test: the helpers that read activities go through `view`, which is null until
  // the end of this method.
  void StartDay(const std::vector<std::string>& serverOptions = {}) {
    StartServer(serverOptions);
    StartApp();
    LogIn();
    ExpectOk(app->WaitFor("Loading", false));
    view = std::make_unique<ServerView>(server->Root(), kDriver, kPassword);
  }
  // The server's activities, newest first.
  Json Activities() const { return view->Data("activities")["activities"]; }
  static std::string Row(std::size_t i) { return "ReportForm/ActivityItem" + std::to_string(i); }

  // The list shows exactly these activities, in this order, as photo-only
  // rows or not.
  void ExpectRows(const std::vector<Json>& activities, bool photoOnly) {
    const Expected expected(*view);
    // The list fills some time after the tap, so this waits for the first row's date; the checks
    // below read the screen at once. `activities` must not be empty, as at(0) would throw.
    ExpectOk(app->WaitForText(Row(0) + "/ActivityDate", activities.at(0)["activityDate"].get<std::string>().substr(0, 16)));
    for (std::size_t i = 0; i < activities.size(); ++i) {
      const Json& a = activities[i];
      // Names the row and the activity in any failure below, since the same checks run for each
      // row.
      SCOPED_TRACE("row " + std::to_string(i) + ": activity " + std::to_string(a["id"].get<int>()));
      EXPECT_TRUE(app->Active(Row(i)));
      EXPECT_EQ(app->Text(Row(i) + "/ActivityDate"), a["activityDate"].get<std::string>().substr(0, 16));
      EXPECT_EQ(app->Text(Row(i) + "/ActivityOperation"), expected.Title(a));
      EXPECT_EQ(app->Active(Row(i) + "/attachmentImg"), !a["attachments"].get<std::string>().empty());
      // Exactly one of the two edit icons shows: the photo one in the history, the full one in the
      // day's list.
      EXPECT_EQ(app->Active(Row(i) + "/PhotoEditIcon"), photoOnly);
      EXPECT_EQ(app->Active(Row(i) + "/FullEditIcon"), !photoOnly);
    }
    // The loop looks only at the rows it expects, so a surplus row would pass unseen without this.
    EXPECT_FALSE(app->Active(Row(activities.size()))) << "no row beyond them";
  }

  // The day in progress: newest first down to its begin-day.
  std::vector<Json> Day() const {
    std::vector<Json> day;
    for (const auto& a : Activities()) {
      // Added before the test for operation 1, so the begin-day is the last element. If there is
      // none, the whole list is returned.
      day.push_back(a);
      if (a["operation"].get<int>() == 1) break;
    }
    return day;
  }
  // What the history lists for a date (yyyy-MM-dd): past today's begin-day.
  std::vector<Json> History(const std::string& date) const {
    std::vector<Json> rows;
    bool past = false;
    for (const auto& a : Activities()) {
      if (!past) {
        // The `continue` also skips the begin-day that sets `past`. For operations 3, 1, 2, 3, 1,
        // newest first, the first two belong to today and only the last three are compared with
        // the date.
        past = a["operation"].get<int>() == 1;
        continue;
      }
      if (a["activityDate"].get<std::string>().substr(0, 10) == date) rows.push_back(a);
    }
    return rows;
  }
  // The dates of the closed days, the latest first: yesterday and the day
  // before, in the seed.
  std::vector<std::string> ClosedDates() const {
    std::vector<std::string> dates;
    for (const auto& a : Activities()) {
      // Operation 2 closes a day, so an open day adds no date. Two closings on one date would list
      // it twice.
      if (a["operation"].get<int>() == 2) dates.push_back(a["activityDate"].get<std::string>().substr(0, 10));
    }
    return dates;
  }
  // The number conversion drops the leading zero, as the label does: "2027-01-03" gives "3".
  static std::string DayNumber(const std::string& date) { return std::to_string(std::stoi(date.substr(8, 2))); }
  // The row of the first activity of `operation` in the list.
  std::string FirstRowOf(const std::vector<Json>& rows, int operation) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i]["operation"].get<int>() == operation) return Row(i);
    }
    // Empty when no row has that operation; the tests assert on it before building a path to tap.
    return "";
  }

  std::unique_ptr<ServerView> view;
};

TEST_F(Reports, TheDayListIsTheServersDayNewestFirst) {
  StartDay();
  const std::vector<Json> day = Day();
  ASSERT_GT(day.size(), 3u);
  // Day stops at the first begin-day, so another operation at the end means that none was found.
  ASSERT_EQ(day.back()["operation"].get<int>(), 1) << "the seeded day is open";
  ExpectOk(app->Tap("DashboardForm/ReportBtn"));
  ExpectOk(app->WaitFor("ReportForm", true));
  EXPECT_EQ(app->Text("ReportForm/TitleLabel"), "ACTIVIDAD");
  EXPECT_FALSE(app->Active("ReportForm/Navigator"));
  ExpectRows(day, false);

  ExpectOk(app->Tap("ReportForm/BackBtn"));
  ExpectOk(app->WaitFor("DashboardForm", true));
  EXPECT_EQ(QuitApp(), 0);
}

TEST_F(Reports, TheHistoryShowsASeededPastDayAndStepsThroughTheDays) {
  StartDay();
  // front() on an empty vector is undefined, so this has to stop the test first.
  ASSERT_FALSE(ClosedDates().empty());
  const std::string yesterday = ClosedDates().front();
  const std::vector<Json> rows = History(yesterday);
  ASSERT_GT(rows.size(), 5u);
  ASSERT_EQ(rows.front()["operation"].get<int>(), 2) << "the closed day's end-day row first";

  ExpectOk(app->Tap("DashboardForm/HistoryBtn"));
  ExpectOk(app->WaitFor("ReportForm/Navigator", true));
  EXPECT_EQ(app->Text("ReportForm/TitleLabel"), "HISTORICO");
  EXPECT_EQ(app->Text("ReportForm/NavDayLabel"), DayNumber(yesterday));
  EXPECT_EQ(app->Text("ReportForm/NavYearLabel"), yesterday.substr(0, 4));
  ExpectRows(rows, true);

  // One day back, to the day closed before, then forward again.
  const std::vector<std::string> closed = ClosedDates();
  ASSERT_GE(closed.size(), 2u);
  ExpectOk(app->Tap("ReportForm/NavigatorPrevBtn"));
  // The new day number shows that the step was taken before the rows are compared.
  ExpectOk(app->WaitForText("ReportForm/NavDayLabel", DayNumber(closed[1])));
  ExpectRows(History(closed[1]), true);
  ExpectOk(app->Tap("ReportForm/NavigatorNextBtn"));
  ExpectOk(app->WaitForText("ReportForm/NavDayLabel", DayNumber(yesterday)));
  ExpectRows(rows, true);

  // A picker accepted as it opened keeps the date.
  ExpectOk(app->Tap("ReportForm/NavigatorMonthBtn"));
  ExpectOk(app->WaitFor("ReportForm/NavigatorMonthPanel", true));
  ExpectOk(app->Tap("ReportForm/NavigatorMonthPanel/NavigatorUpdateBtn"));
  ExpectOk(app->WaitFor("ReportForm/NavigatorMonthPanel", false));
  ExpectRows(rows, true);
  EXPECT_EQ(QuitApp(), 0);
}

TEST_F(Reports, ARowOpensItsFormAndComesBackToTheSameList) {
  StartDay();
  const std::vector<Json> day = Day();
  ExpectOk(app->Tap("DashboardForm/ReportBtn"));
  // No separate wait for the form: ExpectRows waits for the first row itself.
  ExpectRows(day, false);
  const std::string sale = FirstRowOf(day, 3);
  ASSERT_FALSE(sale.empty());
  ExpectOk(app->Tap(sale + "/EditBtn"));
  ExpectOk(app->WaitFor("RegisterSaleForm", true));
  // The list must be gone before the edit is cancelled; otherwise the wait for its return could be
  // met by the list still on its way out.
  ExpectOk(app->WaitFor("ReportForm", false));
  ExpectOk(app->Tap("RegisterSaleForm/CancelEditBtn"));
  ExpectOk(app->WaitFor("ReportForm", true));
  EXPECT_EQ(app->Text("ReportForm/TitleLabel"), "ACTIVIDAD");
  ExpectRows(day, false);

  // From the history, an expense of yesterday, back to the history.
  const std::string yesterday = ClosedDates().front();
  const std::vector<Json> rows = History(yesterday);
  ExpectOk(app->Tap("ReportForm/BackBtn"));
  ExpectOk(app->WaitFor("DashboardForm", true));
  ExpectOk(app->Tap("DashboardForm/HistoryBtn"));
  // The list was just left: it comes back once it has gone.
  ExpectOk(app->WaitFor("ReportForm", true));
  // Waiting for yesterday's date in the first row also keeps the day's rows, shown a moment ago,
  // from being read as the history.
  ExpectRows(rows, true);
  const std::string expense = FirstRowOf(rows, 11);
  ASSERT_FALSE(expense.empty());
  ExpectOk(app->Tap(expense + "/EditBtn"));
  ExpectOk(app->WaitFor("RegisterExpenseForm", true));
  ExpectOk(app->WaitFor("ReportForm", false));
  ExpectOk(app->Tap("RegisterExpenseForm/CancelEditBtn"));
  ExpectOk(app->WaitFor("ReportForm", true));
  // Both lists share ReportForm, so the title tells which of them came back.
  EXPECT_EQ(app->Text("ReportForm/TitleLabel"), "HISTORICO");
  ExpectRows(rows, true);
  EXPECT_EQ(QuitApp(), 0);
}

TEST_F(Reports, AnEditTheServerRefusesShowsItsDialogAndChangesNothing) {
  StartDay({"--faults"});
  const std::vector<Json> day = Day();
  // The whole list is kept, so the comparison after the refusal covers every field of every
  // activity, not just the sale.
  const Json before = Activities();
  ExpectOk(app->Tap("DashboardForm/ReportBtn"));
  ExpectRows(day, false);
  const std::string sale = FirstRowOf(day, 3);
  ASSERT_FALSE(sale.empty());
  ExpectOk(app->Tap(sale + "/EditBtn"));
  ExpectOk(app->WaitFor("RegisterSaleForm", true));
  ExpectOk(app->WaitFor("RegisterSaleForm/SaveEditBtn", true));

  // Set only once the form is open, so that it meets the save: an edit is sent as a POST to
  // activities, as a new operation is.
  Fault({{"path", "activities"}, {"method", "POST"}, {"status", 500}});
  ExpectOk(app->Tap("RegisterSaleForm/SaveEditBtn"));
  ExpectOk(app->WaitFor("Dialog/Message", true));
  EXPECT_EQ(app->Text("Dialog/Title"), "Actualizar operación");
  EXPECT_NE(app->Text("Dialog/Message").find("Fallo simulado"), std::string::npos) << app->Text("Dialog/Message");
  ExpectOk(app->Tap("Dialog/OkBtn"));
  ExpectOk(app->WaitFor("Dialog", false));
  EXPECT_TRUE(app->Active("RegisterSaleForm")) << "the form stays";
  EXPECT_EQ(Activities(), before) << "nothing changed on the server";

  ExpectOk(app->Tap("RegisterSaleForm/CancelEditBtn"));
  ExpectOk(app->WaitFor("ReportForm", true));
  ExpectRows(day, false);
  ExpectOk(app->Tap("ReportForm/BackBtn"));
  ExpectOk(app->WaitFor("DashboardForm", true));
  // The stock labels must still match the server's vehicle, which shows that the refused edit left
  // no trace on the dashboard either.
  const Json vehicle = view->DriversVehicle();
  ASSERT_TRUE(vehicle.is_object()) << "the demo driver has a vehicle";
  // Each name serves twice, as the vehicle's key on the server and, with "Label" added, as the
  // dashboard's label.
  for (const char* field : {"butaPaid", "pr11Paid", "c901Paid"}) {
    EXPECT_EQ(app->Text(std::string("DashboardForm/") + field + "Label"), std::to_string(vehicle[field].get<int>()))
        << field;
  }
  EXPECT_EQ(QuitApp(), 0);
}

}  // namespace
}  // namespace Velmora::E2e
