// The expense and income forms, driven as the demo driver would, against
// what the devserver then holds.

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "E2eTest.h"
#include "harness/LoopbackHttp.h"
#include "harness/SamplePhoto.h"
#include "harness/ServerView.h"

namespace Velmora::E2e {
namespace {

using Json = nlohmann::json;

// The day's expenses and incomes as the server keeps them, in cents.
struct DayMoney {
  // Whole cents in integers, so sums compare exactly: 45.60 € counts as 4560, with no rounding to
  // allow for.
  long long expenses = 0;
  long long incomes = 0;
};

// SetUp only prepares the receipt. Each test starts its own server and app, because the second
// needs the server started with --faults.
class Expenses : public E2eTest {
 protected:
  void SetUp() override {
    // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without its
    // receipt.
    ASSERT_TRUE(WriteSamplePhoto(receipt, 2));
    // Read in binary, since these bytes are later compared one for one with what the server hands
    // out.
    std::ifstream in(receipt, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    receiptBytes = bytes.str();
  }

  // Built anew on each call from the running server's root, so StartServer must have come first.
  ServerView View() const { return ServerView(server->Root(), kDriver, kPassword); }
  // Returned by value: the list stays valid after the temporary view and answer are gone, and a
  // later call fetches the server's state afresh.
  Json Activities() const { return View().Data("activities")["activities"]; }
  // Every activity newer than the latest begin of day.
  DayMoney Day() const {
    DayMoney day;
    // Relies on the server listing the newest first. The walk adds up 11 (expense) and 17 (income)
    // and stops at the first 1, the latest begin of day. Activities of other kinds are passed
    // over, and without a 1 the whole list is summed.
    for (const auto& a : Activities()) {
      const int operation = a["operation"].get<int>();
      if (operation == 1) break;
      if (operation == 11) day.expenses += Cents(a["total"]);
      if (operation == 17) day.incomes += Cents(a["total"]);
    }
    return day;
  }

  // From the dashboard to the form, fills it in (the amount typed on the
  // keypad: on the expense it becomes the preset chosen last) and saves.
  void Fill(const std::string& button, const std::string& form, const std::string& digits,
            const std::string& concept_) {
    // Fill ends with the tap on save and does not wait for the outcome, because that differs: one
    // test expects the dashboard next, the other a dialog with the form still open.
    ExpectOk(app->Tap("DashboardForm/" + button));
    ExpectOk(app->WaitFor(form, true));
    ExpectOk(app->WaitFor("Loading", false));
    ExpectOk(app->Tap(form + "/ButtonEdit"));
    ExpectOk(app->WaitFor(form + "/EditPricesPanel", true));
    // One tap per character, the last two being the cents: "4560" taps the keys 4, 5, 6 and 0 and
    // gives 45,60 €.
    for (char digit : digits) ExpectOk(app->Tap(form + "/EditPricesKey" + std::string(1, digit)));
    ExpectOk(app->Tap(form + "/EditPricesKeyAccept"));
    ExpectOk(app->WaitFor(form + "/EditPricesPanel", false));
    ExpectOk(app->Type(form + "/ConceptDescriptionEd", concept_));
    // The camera must be told which file to deliver before the photo button is tapped.
    // ViewPhotoBtn appearing then shows that the picture has arrived, so the save cannot run ahead
    // of it.
    ExpectOk(app->Request({{"cmd", "camera"}, {"mode", "file"}, {"file", receipt}}));
    ExpectOk(app->Tap(form + "/AddPhotoBtn"));
    ExpectOk(app->WaitFor(form + "/ViewPhotoBtn", true));
    ExpectOk(app->Tap(form + "/SaveBtn"));
  }
  // Serves after a save and after a cancel alike. The longer limit of 20 covers the sending and
  // the refresh that follow a save.
  void BackOnTheDashboard(const std::string& form) {
    ExpectOk(app->WaitFor(form, false, 20));
    ExpectOk(app->WaitFor("DashboardForm", true, 20));
    ExpectOk(app->WaitFor("Loading", false, 20));
  }
  // The dashboard's daily report open, once its totals show the day's (it
  // is built a row per frame).
  void ShowReport(const DayMoney& day) {
    ExpectOk(app->Tap("DashboardForm/ShowDailyReportBtn"));
    // Waiting for both totals, not just for the panel, lets the callers read the rows afterwards
    // with Rows, which itself does not wait.
    ExpectOk(app->WaitForText("DashboardForm/DailyReportExpensesTotal", Money(day.expenses), 20));
    ExpectOk(app->WaitForText("DashboardForm/DailyReportIncomesTotal", Money(day.incomes), 20));
  }
  // The texts of a report list's rows' labels `label`.
  std::vector<std::string> Rows(const std::string& row, const std::string& label) {
    std::vector<std::string> texts;
    // Rows are numbered from 0 without gaps, so the first inactive one ends the list. No rows at
    // all give an empty vector.
    for (int i = 0; app->Active("DashboardForm/" + row + std::to_string(i)); ++i) {
      texts.push_back(app->Text("DashboardForm/" + row + std::to_string(i) + "/" + label));
    }
    return texts;
  }

  // dir belongs to the base class and so is constructed before this initialiser uses it.
  std::string receipt = dir.File("recibo.jpg");
  std::string receiptBytes;
};

bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(Expenses, AnExpenseAndAnIncomeWithTheirReceiptsReachTheServerAndTheDashboard) {
  StartServer();
  StartApp();
  LogIn();
  ExpectOk(app->WaitFor("Loading", false));
  // The demo seed may bring activities of its own, so the state before is recorded and the checks
  // below look at the difference.
  const DayMoney before = Day();
  const std::size_t count = Activities().size();

  // The concept is typed with a semicolon and expected back with a comma, on the server and on the
  // screens alike.
  Fill("RegisterExpenseBtn", "RegisterExpenseForm", "4560", "Gasoil; estación norte");
  BackOnTheDashboard("RegisterExpenseForm");
  Fill("RegisterIncomeBtn", "RegisterIncomeForm", "2500", "Cobro factura pendiente");
  BackOnTheDashboard("RegisterIncomeForm");

  // On the server, newest first: the income, then the expense, each with
  // its photo, the very picture taken.
  const Json activities = Activities();
  // Fatal on purpose: the loop below indexes the first two entries, which are the new ones only if
  // exactly two were added.
  ASSERT_EQ(activities.size(), count + 2);
  struct Expected {
    int operation;
    double price;
    const char* payload;
  } expected[] = {{17, 25.0, "Cobro factura pendiente"}, {11, 45.6, "Gasoil, estación norte"}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(expected[i].payload);
    const Json& a = activities[i];
    EXPECT_EQ(a["operation"], expected[i].operation);
    // Prices travel as floating-point numbers, so they are compared with a tolerance far below one
    // cent.
    EXPECT_NEAR(a["price"].get<double>(), expected[i].price, 1e-4);
    EXPECT_NEAR(a["total"].get<double>(), expected[i].price, 1e-4);
    EXPECT_EQ(a["units"], 1);
    EXPECT_EQ(a["product"], 0);
    EXPECT_EQ(a["payload"], expected[i].payload);
    const std::string attachments = a["attachments"].get<std::string>();
    // The file's name is what follows the first semicolon. Without one, npos + 1 would wrap to 0
    // and the whole string would be requested, hence the ASSERT.
    const auto split = attachments.find(';');
    ASSERT_NE(split, std::string::npos) << attachments;
    const HttpResult photo = Request(server->Root(), "GET", "files/attachments/" + attachments.substr(split + 1));
    EXPECT_EQ(photo.status, 200);
    // EXPECT_TRUE instead of EXPECT_EQ, so that a mismatch does not print two pictures' worth of
    // binary data.
    EXPECT_TRUE(photo.body == receiptBytes) << "the receipt as photographed";
  }

  // On the dashboard: the day's totals and the two rows.
  const DayMoney after = Day();
  EXPECT_EQ(after.expenses, before.expenses + 4560);
  EXPECT_EQ(after.incomes, before.incomes + 2500);
  // The totals shown must equal the server's, and the rows below are only read once they do.
  ShowReport(after);
  EXPECT_TRUE(Has(Rows("DailyExpense", "Concept"), "Gasoil, estación norte"));
  EXPECT_TRUE(Has(Rows("DailyIncome", "Concept"), "Cobro factura pendiente"));
  ExpectOk(app->Tap("DashboardForm/HideDailyReportBtn"));

  // The next expense offers the amount and the concept used.
  ExpectOk(app->Tap("DashboardForm/RegisterExpenseBtn"));
  ExpectOk(app->WaitFor("RegisterExpenseForm", true));
  // The income of 25,00 € was saved later, yet the expense form must offer the last expense's
  // amount.
  EXPECT_EQ(app->Text("RegisterExpenseForm/PriceLabel"), "45,60 €");
  EXPECT_EQ(app->Text("RegisterExpenseForm/UnitPriceBtns0"), "45,60 €");
  EXPECT_EQ(app->Text("RegisterExpenseForm/ConceptItem0/ConceptDescription"), "Gasoil, estación norte");
  EXPECT_EQ(QuitApp(), 0);
}

TEST_F(Expenses, ARegistrationTheServerRefusesShowsItsReasonAndRegistersNothing) {
  StartServer({"--faults"});
  StartApp();
  LogIn();
  ExpectOk(app->WaitFor("Loading", false));
  const DayMoney before = Day();
  const std::size_t count = Activities().size();

  Json refusal = Refusal("activities", "POST", 409, "Servidor en mantenimiento, inténtelo más tarde");
  refusal["times"] = 1;
  Fault(refusal);
  Fill("RegisterIncomeBtn", "RegisterIncomeForm", "2500", "Cobro factura pendiente");
  ExpectOk(app->WaitFor("Dialog/Message", true, 20));
  EXPECT_EQ(app->Text("Dialog/Title"), "Registrar operación");
  EXPECT_NE(app->Text("Dialog/Message").find("Servidor en mantenimiento, inténtelo más tarde"), std::string::npos)
      << app->Text("Dialog/Message");
  ExpectOk(app->Tap("Dialog/OkBtn"));
  ExpectOk(app->WaitFor("Dialog", false));
  // The form stays, as the driver left it.
  EXPECT_TRUE(app->Active("RegisterIncomeForm"));
  EXPECT_EQ(app->Text("RegisterIncomeForm/PriceLabel"), "25,00 €");
  EXPECT_EQ(app->Text("RegisterIncomeForm/ConceptDescriptionEd"), "Cobro factura pendiente");

  EXPECT_EQ(Activities().size(), count) << "nothing registered";
  ExpectOk(app->Tap("RegisterIncomeForm/CancelBtn"));
  BackOnTheDashboard("RegisterIncomeForm");
  ShowReport(before);
  EXPECT_FALSE(Has(Rows("DailyIncome", "Concept"), "Cobro factura pendiente"));
  EXPECT_EQ(QuitApp(), 0);
}

}  // namespace
}  // namespace Velmora::E2e
