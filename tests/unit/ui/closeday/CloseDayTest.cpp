// The close-day screen frame by frame on the fakes: the products' results,
// the amounts and their keypad, the save that waits for the day total, the
// checks, the end-of-day question, the exact request, and an existing
// closing opened for its photo.

#include <algorithm>
#include <array>
#include <vector>
#include <limits>

#include <nlohmann/json.hpp>

#include "RecordBodies.h"
#include "api/ApiFixture.h"
#include "model/Vehicle.h"
#include "scene/Button.h"
#include "scene/InputField.h"
#include "scene/Label.h"
#include "ui/closeday/CloseDayUI.h"
#include "ui/dashboard/DailyReportScene.h"
#include "ui/forms/AmountKeypad.h"
#include "ui/forms/KitFixture.h"
#include "ui/forms/PhotoAttachment.h"
#include "ui/shell/DialogUI.h"
#include "ui/shell/Style.h"

namespace Velmora::Testing {
namespace {

using S = ZidodAzuvuzaAppSections;
using Models::Vehicle;

constexpr const char* kReturnsMessage =
    "No puede cerrar el día si no confirma la devolución correcta de cada producto";
constexpr const char* kAmountsMessage =
    "Para cerrar el día confirme que ingresa las cantidades correspondientes según el informe del día";
constexpr const char* kQuestion =
    "¿Desea finalizar el día?\n\nCompruebe que ha registrado todas las operaciones antes.";
constexpr const char* kInputs[] = {"butanoEd",     "propano11Ed",  "propano35Ed", "glpEd",
                                   "camping901Ed", "camping904Ed", "camping907Ed"};

// A registration body as the client sends it.
Json EndDayBody(const std::string& payload, const std::string& activityDate) {
  return ActivityBody({{"activityDate", activityDate}, {"operation", 2}, {"vehicle", 4}, {"payload", payload}});
}

class CloseDayTest : public KitFixture {
 protected:
  void SetUp() override {
    KitFixture::SetUp();
    screen = manager().CloseDayForm;
  }

  // The cached day, oldest first, after a begin of day; the working-day
  // state follows from it as after a synchronisation.
  void SetDay(const std::vector<ActivityPtr>& oldestFirst, const std::string& begun = "2024-03-12 07:15:00") {
    // The cache is kept newest first, so the list is built in time order and then reversed. Ids
    // are given out from the oldest: with a sale and an expense the begin-day gets 100, the sale
    // 101 and the expense 102, and the cache reads 102, 101, 100. The driver state is worked out
    // from the list and so has to come last.
    auto& list = api().Activities;
    list.assign({BeginDay(begun)});
    list.insert(list.end(), oldestFirst.begin(), oldestFirst.end());
    std::reverse(list.begin(), list.end());
    int id = 100;
    for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)->id = id++;
    api().UpdateDriverState();
  }
  // The vehicle's stock of each row of the table (payload order) with
  // nothing sold, so that the counts that close it are these.
  void SetStock(const std::array<int, 7>& left) {
    // Only the stock is set; the paid, unpaid and damaged counters are left alone. The current
    // vehicle must exist, because it is dereferenced.
    Vehicle& v = *api().currentVehicle;
    v.buta = left[0];
    v.pr11 = left[1];
    v.pr35 = left[2];
    v.glp = left[3];
    v.c901 = left[4];
    v.c904 = left[5];
    v.c907 = left[6];
  }

  void OpenNew() {
    // The second that follows is enough for the day's report to be built. Tests about a save that
    // has to wait for the total change section themselves and skip it.
    manager().ChangeSection(S::EndDay, S::None);
    Run(1.0);
  }

  Scene::InputField* Input(int row) { return Find<Scene::InputField>(std::string("CloseDayForm/") + kInputs[row]); }
  Scene::Label* ResultCell(int row) {
    return Find<Scene::Label>("CloseDayForm/ProductsRow" + std::to_string(row) + "/Result");
  }
  // Cells are numbered row * 5 + column, and the columns are stock, paid, unpaid, damaged and
  // result. Cell 33 is therefore row 6, column 3: the damaged 907.
  std::string Cell(int index) { return Find<Scene::Label>("CloseDayForm/ProductsTable" + std::to_string(index))->Text(); }
  std::string Label(const std::string& name) { return Find<Scene::Label>("CloseDayForm/" + name)->Text(); }
  // True means that the button took the click, not that anything came of it. A save already on its
  // way, or an amount of an existing closing, takes the click and ignores it.
  bool Press(const std::string& name) {
    auto* button = Find<Scene::Button>("CloseDayForm/" + name);
    return button != nullptr && button->Click();
  }
  bool Shows(const std::string& name) { return Shown("CloseDayForm/" + name); }

  void TypeCounts(const std::array<const char*, 7>& counts) {
    for (int row = 0; row < 7; ++row) Input(row)->SetText(counts[row]);
  }
  // Taps the amount, types the digits on the keypad's keys and accepts.
  void TypeAmount(const std::string& amountButton, const std::string& digits) {
    // The keypad opens on the current amount and adds digits to it, so it is cleared first. Digits
    // count cents: "950" gives 9,50 €.
    ASSERT_TRUE(Press(amountButton));
    ASSERT_TRUE(Press("EditPricesKeyClear"));
    for (char digit : digits) ASSERT_TRUE(Press(std::string("EditPricesKey") + digit)) << digit;
    ASSERT_TRUE(Press("EditPricesKeyAccept"));
  }
  // Answers the end-of-day question with Accept, without letting the clock
  // move after the tap: the request carries the time of the tap.
  void Accept() {
    ASSERT_EQ(Said(), kQuestion);
    ASSERT_EQ(SaidTitle(), "Finalizar el día");
    Run(0.7);  // the dialog's quick-succession guard
    ASSERT_TRUE(manager().Dialog->AcceptBtn->Click());
  }
  // Registrations and updates sent.
  std::size_t Posts() const {
    // Uploads go to another address and are not counted, so a closing with a photo still counts as
    // one.
    std::size_t count = 0;
    for (std::size_t i = 0; i < http.SentCount(); ++i) {
      const auto& request = http.SentAt(i).request;
      if (request.method == "POST" && request.url == "https://prod.test/api/v1/activities") ++count;
    }
    return count;
  }
  // The last request whose address ends with `suffix`.
  const Fakes::FakeHttpClient::Sent* SentTo(const std::string& suffix) const {
    // Walks the log from its end. The condition compares before it decrements, so the unsigned
    // index stops cleanly at 0 and an empty log yields nullptr. The length is checked first
    // because the subtraction would wrap for an address shorter than the suffix.
    for (std::size_t i = http.SentCount(); i-- > 0;) {
      const std::string& url = http.SentAt(i).request.url;
      if (url.size() >= suffix.size() && url.compare(url.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return &http.SentAt(i);
      }
    }
    return nullptr;
  }
  static Json BodyOf(const Fakes::FakeHttpClient::Sent& sent) { return Json::parse(sent.request.body); }
  std::string Now() const { return FormatDate(clock.Now(), DateFormat::ServerDateTime); }
  // Answers the registration and the synchronisation after it: the server
  // now has the day closed.
  void ServerClosesTheDay(int id) {
    http.Route("POST", "/api/v1/activities", 201, Envelope(201, true, {std::to_string(id) + ";Actividad registrada"}));
    http.Route("GET", "/api/v1/vehicles", 200, Rows("vehicles", Json::array({VehicleJson(4, 7, "1234-BCD")})));
    // Newest first, with the closing on top of the begin-day that SetDay numbered 100. After this
    // synchronisation the day counts as closed and the next one can be opened.
    http.Route("GET", "/api/v1/activities", 200,
               Rows("activities", Json::array({ActivityJson(id, Operations::END_DAY, "2024-03-12 09:00:00"),
                                               ActivityJson(100, Operations::BEGIN_DAY, "2024-03-12 07:15:00")})));
    http.Route("GET", "/api/v1/sites", 200, Rows("sites", Json::array()));
    http.Route("GET", "/api/v1/messages", 200, Rows("messages", Json::array()));
  }

  CloseDayUI* screen = nullptr;
};

TEST_F(CloseDayTest, ANewClosingShowsTheDayTheVehiclesCountersAndBlankResults) {
  Vehicle& v = *api().currentVehicle;
  // The four counters fill cells 0 to 3 in this order. They all differ, so a swapped column would
  // be seen.
  v.buta = 40, v.butaPaid = 25, v.butaUnpaid = 5, v.butaDamaged = 2;
  // 904 and 907 swap places between the payload and the product numbers.
  v.c904 = 7, v.c904Paid = 1, v.c907 = 9, v.c907Damaged = 3;
  SetDay({Sale(1, 2, 16.5f)});
  OpenNew();
  ASSERT_TRUE(Shown("CloseDayForm"));
  EXPECT_EQ(Label("TitleLabel"), "CERRAR DIA");
  EXPECT_EQ(Label("dayLabel"), "12/03/2024 - 1234-BCD");
  EXPECT_EQ(Cell(0), "40");
  EXPECT_EQ(Cell(1), "25");
  EXPECT_EQ(Cell(2), "5");
  EXPECT_EQ(Cell(3), "2");
  EXPECT_EQ(Cell(25), "7");  // row 5: 904
  EXPECT_EQ(Cell(26), "1");
  EXPECT_EQ(Cell(30), "9");  // row 6: 907
  EXPECT_EQ(Cell(33), "3");
  EXPECT_EQ(Cell(10), "0");
  for (int row = 0; row < 7; ++row) {
    EXPECT_EQ(Input(row)->Text(), "") << row;
    EXPECT_FALSE(Input(row)->ReadOnly()) << row;
    EXPECT_EQ(ResultCell(row)->Text(), "") << row;
    EXPECT_EQ(ResultCell(row)->GetColor(), screen->resultNeutral) << row;
    // The result cells are also part of the flat table, as the fifth column of their row.
    EXPECT_EQ(screen->ProductsTable[row * 5 + 4], ResultCell(row));
  }
  // The returns tab, the amounts at zero, the buttons of a new closing.
  EXPECT_TRUE(Shows("DevolutionPanel"));
  EXPECT_FALSE(Shows("InfoPanel"));
  EXPECT_TRUE(Shows("InfoBtn"));
  EXPECT_EQ(screen->DevolutionBtnBg->GetColor(), screen->TabActiveColor);
  EXPECT_EQ(screen->InfoBtnBg->GetColor(), screen->TabInactiveColor);
  EXPECT_EQ(Label("CashValueLabel"), "00,00 €");
  EXPECT_EQ(Label("BankValueLabel"), "00,00 €");
  EXPECT_TRUE(Shows("CancelBtn"));
  EXPECT_TRUE(Shows("SaveBtn"));
  EXPECT_FALSE(Shows("CancelEditBtn"));
  EXPECT_FALSE(Shows("SaveEditBtn"));
  EXPECT_FALSE(Shows("DeleteBtn"));
  EXPECT_TRUE(Shows("AddPhotoBtn"));
  EXPECT_FALSE(Shows("ViewPhotoBtn"));
  // The report was built on opening.
  EXPECT_TRUE(screen->DailyTotalCalculated());
  // Two units at 16,50 € make 33,00 €, held as 3300 cents.
  EXPECT_EQ(screen->DailyTotal(), 3300);

  // Cancel goes back to the dashboard.
  ASSERT_TRUE(Press("CancelBtn"));
  Run(1.0);
  EXPECT_TRUE(Shown("DashboardForm"));
  EXPECT_FALSE(Shown("CloseDayForm"));
}

TEST_F(CloseDayTest, EachCountShowsAtOnceWhetherItClosesTheProduct) {
  Vehicle& v = *api().currentVehicle;
  v.buta = 40, v.butaPaid = 25, v.butaUnpaid = 5, v.butaDamaged = 2;
  SetDay({});
  OpenNew();
  const Scene::Color good = screen->resultGood, bad = screen->resultBad, neutral = screen->resultNeutral;
  struct Case {
    const char* typed;
    const char* shown;
    Scene::Color color;
  } cases[] = {
      {"8", "0", good},
      {"7", "1", bad},
      {"9", "-1", bad},
      {"", "", neutral},
      // The input keeps digits only: what the driver sees is what counts.
      {" 8 ", "0", good},
      {"+8", "0", good},
      {"-8", "0", good},
      {"8,0", "-72", bad},
      {"ocho", "", neutral},
      {"2147483648", "-214748356", bad},  // nine digits at most
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.typed + "\"");
    Input(0)->SetText(c.typed);
    EXPECT_EQ(ResultCell(0)->Text(), c.shown);
    EXPECT_EQ(ResultCell(0)->GetColor(), c.color);
  }
  EXPECT_EQ(screen->resultGood, Style::kGood);
  EXPECT_EQ(screen->resultBad, Style::kDanger);

  // Counters the server sends near the limits do not wrap: the arithmetic
  // is 64-bit.
  v.pr11 = std::numeric_limits<std::int32_t>::max();
  v.pr11Paid = std::numeric_limits<std::int32_t>::min();
  Input(1)->SetText("999999999");
  EXPECT_EQ(ResultCell(1)->Text(), "3294967296");

}

// The vehicle's counts could not be loaded: there is nothing to close
// against, so no count closes its product and the day is not closed.
TEST_F(CloseDayTest, WithoutAVehicleNothingClosesAndSavingSaysWhy) {
  api().currentVehicle.reset();
  SetDay({});
  OpenNew();
  EXPECT_EQ(Label("dayLabel"), "12/03/2024");
  EXPECT_EQ(Cell(0), "0");
  for (const char* typed : {"8", "0", "-3", " 12"}) {  // each keeps its digits
    Input(0)->SetText(typed);
    EXPECT_EQ(ResultCell(0)->Text(), "") << typed;
    EXPECT_EQ(ResultCell(0)->GetColor(), screen->resultNeutral) << typed;
  }
  TypeCounts({"0", "0", "0", "0", "0", "0", "0"});
  const std::size_t sent = http.SentCount();
  ASSERT_TRUE(Press("SaveBtn"));
  EXPECT_EQ(Said(),
            "No se puede cerrar el día: no se han podido cargar los datos del vehículo. Pulse Actualizar e "
            "inténtelo de nuevo.");
  EXPECT_EQ(SaidTitle(), "Cerrar día");
  Answer("OkBtn");
  EXPECT_EQ(http.SentCount(), sent);
  EXPECT_TRUE(Shown("CloseDayForm"));
  EXPECT_FALSE(screen->AlreadyOnOperation());
}

TEST_F(CloseDayTest, TheReturnsPageRisesAboveTheKeyboard) {
  SetDay({});
  OpenNew();
  // Positions with the keyboard down, against which the shift of the page is measured.
  const float below = screen->DevolutionPanel->ComputedRect().y;
  const float lastInputBottom = Input(6)->ComputedRect().Bottom();
  runtime.SetSoftKeyboardVisible(true);
  Frame();
  EXPECT_FALSE(Shows("TitleLabel"));
  // Up to the header's lower edge: every row moves up as far.
  EXPECT_EQ(screen->DevolutionPanel->ComputedRect().y, Style::kHeaderHeight);
  const float bottom = Input(6)->ComputedRect().Bottom();
  // The last input must rise by exactly the distance the panel travelled, which shows that the
  // rows moved with it and were not squeezed together.
  EXPECT_EQ(bottom, lastInputBottom - (below - Style::kHeaderHeight));
  EXPECT_LT(bottom, 1920 - 640) << "the last count stays above a phone's keyboard";
  runtime.SetSoftKeyboardVisible(false);
  Frame();
  EXPECT_TRUE(Shows("TitleLabel"));
  EXPECT_EQ(screen->DevolutionPanel->ComputedRect().y, below);
}

TEST_F(CloseDayTest, SavingRightAfterOpeningWaitsForTheDayTotalThenChecksOnce) {
  SetStock({2, 0, 0, 0, 0, 0, 0});
  SetDay({Sale(1, 2, 16.5f), Expense("Gasoil", 8)});
  // No run follows, so the save below is pressed before the total exists.
  manager().ChangeSection(S::EndDay, S::None);
  // Same frame as the opening: the report has not even started.
  ASSERT_TRUE(Shown("CloseDayForm"));
  TypeCounts({"2", "0", "0", "0", "0", "0", "0"});
  ASSERT_TRUE(Press("SaveBtn"));
  // This flag remembers the waiting save. It goes down again once the total is ready and the
  // checks have run, and until then no dialog may open.
  EXPECT_TRUE(screen->ForceDailyTotalCalculation());
  EXPECT_FALSE(screen->DailyTotalCalculated());
  EXPECT_FALSE(Shown("Dialog"));
  Frame();
  EXPECT_FALSE(Shown("Dialog"));

  // The driver stays on the returns tab; the build goes on anyway.
  EXPECT_EQ(Said(), kAmountsMessage);
  EXPECT_EQ(SaidTitle(), "Cerrar día");
  EXPECT_EQ(screen->DailyTotal(), 2500);
  EXPECT_FALSE(screen->ForceDailyTotalCalculation());
  EXPECT_TRUE(Shows("DevolutionPanel"));
  Answer("OkBtn");
  // Leaves room for a second run of the checks, which would open another dialog.
  Run(2.0);
  EXPECT_EQ(Said(), kNoDialog) << "the checks ran once";

  // Now the total is known: a save checks at once.
  TypeAmount("EditCashValueBtn", "2500");
  ASSERT_TRUE(Press("SaveBtn"));
  // A single frame, with the message read directly: Said() would hide a delay here.
  Frame();
  EXPECT_TRUE(Shown("Dialog"));
  EXPECT_EQ(manager().Dialog->Message->Text(), kQuestion);
  EXPECT_EQ(Posts(), 0u);
}

TEST_F(CloseDayTest, ASaveWaitingForTheTotalSurvivesTabChanges) {
  SetStock({0, 0, 0, 0, 0, 0, 0});
  SetDay({Sale(1, 2, 16.5f)});
  manager().ChangeSection(S::EndDay, S::None);
  TypeCounts({"0", "0", "0", "0", "0", "0", "0"});
  ASSERT_TRUE(Press("SaveBtn"));
  // A look at the report and back while it is being built: each tab starts
  // another build, and the last one runs the waiting save.
  ASSERT_TRUE(Press("InfoBtn"));
  EXPECT_TRUE(Shows("InfoPanel"));
  EXPECT_FALSE(Shows("DevolutionPanel"));
  EXPECT_EQ(screen->InfoBtnBg->GetColor(), screen->TabActiveColor);
  Frame();
  ASSERT_TRUE(Press("DevolutionBtn"));
  EXPECT_EQ(Said(), kAmountsMessage);
  Answer("OkBtn");
  // Several builds were started, but the waiting save may be answered only once.
  EXPECT_EQ(Said(), kNoDialog);
  // The report shows the day once.
  EXPECT_EQ(RowTexts(screen->DailyReport.SalesList), std::vector<std::string>{"Butano | 2 | 16,50 € | 33,00 €"});
  // A restarted build has to begin from an empty list. Rows kept from the interrupted one would
  // show the sale twice.
  EXPECT_EQ(screen->DailyReport.DailyReportTotal->Text(), "33,00 €");
}

TEST_F(CloseDayTest, EveryProductMustCloseItsAccount) {
  SetStock({3, 1, 0, 0, 0, 2, 1});
  // Without activities the total is 0 and the amounts do not matter, so the counts alone decide.
  SetDay({});
  OpenNew();
  struct Case {
    const char* what;
    // In the swapped row the counts still add up to the full stock, which shows that products are
    // settled one by one and not as a sum.
    std::array<const char*, 7> counts;
    bool accepted;
  } cases[] = {
      {"one short", {"3", "1", "0", "0", "0", "2", "0"}, false},
      {"one missing", {"3", "1", "0", "0", "", "2", "1"}, false},
      {"not a whole number", {"3", "1", "0", "0", "0", "2", "1,0"}, false},
      {"904 and 907 swapped", {"3", "1", "0", "0", "0", "1", "2"}, false},
      {"every one closed", {"3", "1", "0", "0", "0", "2", "1"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TypeCounts(c.counts);
    ASSERT_TRUE(Press("SaveBtn"));
    // The accepted row stands last because it leaves the question open.
    if (c.accepted) {
      EXPECT_EQ(Said(), kQuestion);
    } else {
      EXPECT_EQ(Said(), kReturnsMessage);
      EXPECT_EQ(SaidTitle(), "Cerrar día");
      Answer("OkBtn");
    }
  }
  EXPECT_EQ(Posts(), 0u);
}

TEST_F(CloseDayTest, TheAmountsMustMakeUpAPositiveDayTotal) {
  // With a positive total, cash and bank together must match it to the cent: 10 units at 45,05 €
  // make 45050, which 30000 + 15050 meets and 30000 + 15000 does not. At zero or below the amounts
  // are not compared; 10 - 20 + 5 gives -5 and is accepted with 0 and 0. 45.05f has no exact
  // binary value, so the total must be rounded to cents before the comparison.
  struct Case {
    const char* what;
    std::vector<ActivityPtr> day;
    const char* cash;
    const char* bank;
    bool accepted;
  } cases[] = {
      {"450,50 € as 300,00 + 150,50", {Sale(1, 10, 45.05f)}, "30000", "15050", true},
      {"450,50 € as 300,00 + 150,00", {Sale(1, 10, 45.05f)}, "30000", "15000", false},
      {"450,50 € all in the bank", {Sale(1, 10, 45.05f)}, "0", "45050", true},
      {"nothing handed in", {Sale(1, 10, 45.05f)}, "0", "0", false},
      {"a negative day closes with 0 and 0", {Sale(1, 1, 10), Expense("Gasoil", 20), Income("Cobro", 5)}, "0", "0",
       true},
      {"a negative day takes any amounts", {Expense("Gasoil", 20)}, "1234", "0", true},
      {"a day of nothing", {}, "500", "0", true},
  };
  SetStock({0, 0, 0, 0, 0, 0, 0});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetDay(c.day);
    OpenNew();
    // Confirms that the total is ready, so that the save checks at once and the row does not test
    // the waiting path.
    ASSERT_TRUE(screen->DailyTotalCalculated());
    TypeCounts({"0", "0", "0", "0", "0", "0", "0"});
    TypeAmount("EditCashValueBtn", c.cash);
    TypeAmount("EditBankValueBtn", c.bank);
    ASSERT_TRUE(Press("SaveBtn"));
    EXPECT_EQ(Said(), c.accepted ? kQuestion : kAmountsMessage);
    Answer(c.accepted ? "CancelBtn" : "OkBtn");
    // Leaves the screen, so that the next row opens a new closing on its own day.
    ASSERT_TRUE(Press("CancelBtn"));
    Run(1.0);
  }
  EXPECT_EQ(Posts(), 0u);
}

TEST_F(CloseDayTest, TheKeypadTypesCentsIntoTheAmountItWasOpenedOn) {
  SetDay({});
  OpenNew();
  ASSERT_TRUE(Press("EditCashValueBtn"));
  EXPECT_TRUE(Shows("EditPricesPanel"));
  EXPECT_FALSE(Shows("FooterPanel"));
  EXPECT_EQ(Label("EditPricePanelTitle"), "Ingreso en efectivo");
  EXPECT_FALSE(screen->EditsBank());
  for (const char* key : {"EditPricesKey9", "EditPricesKey0", "EditPricesKey5"}) ASSERT_TRUE(Press(key));
  EXPECT_EQ(Label("EditedPriceLabel"), "09,05 €");
  ASSERT_TRUE(Press("EditPricesKeyAccept"));
  EXPECT_EQ(screen->CashValue(), 905);
  EXPECT_EQ(Label("CashValueLabel"), "09,05 €");
  EXPECT_FALSE(Shows("EditPricesPanel"));
  EXPECT_TRUE(Shows("FooterPanel"));

  // The bank keypad opens on the bank amount; closing it discards the typing.
  ASSERT_TRUE(Press("EditBankValueBtn"));
  EXPECT_TRUE(screen->EditsBank());
  EXPECT_EQ(Label("EditPricePanelTitle"), "Ingreso en banco");
  EXPECT_EQ(Label("EditedPriceLabel"), "00,00 €");
  ASSERT_TRUE(Press("EditPricesKey7"));
  ASSERT_TRUE(Press("EditPricesCloseBtn"));
  EXPECT_EQ(screen->BankValue(), 0);
  EXPECT_EQ(Label("BankValueLabel"), "00,00 €");

  // The cash keypad opens on 9,05 € and types on from there.
  ASSERT_TRUE(Press("EditCashValueBtn"));
  EXPECT_EQ(Label("EditedPriceLabel"), "09,05 €");
  ASSERT_TRUE(Press("EditPricesKey0"));
  EXPECT_EQ(Label("EditedPriceLabel"), "90,50 €");

  // A long run of digits stops at the largest 32-bit count of cents.
  for (int i = 0; i < 15; ++i) ASSERT_TRUE(Press("EditPricesKey9"));
  EXPECT_EQ(Label("EditedPriceLabel"), "9050999,99 €");
  ASSERT_TRUE(Press("EditPricesKeyClear"));
  for (char digit : std::string("2147483647999")) ASSERT_TRUE(Press(std::string("EditPricesKey") + digit));
  EXPECT_EQ(Label("EditedPriceLabel"), "21474836,47 €");
  ASSERT_TRUE(Press("EditPricesKeyAccept"));
  EXPECT_EQ(screen->CashValue(), 2147483647);

  // Cash and bank both at the limit still add up without wrapping.
  ASSERT_TRUE(Press("EditBankValueBtn"));
  for (char digit : std::string("2147483647")) ASSERT_TRUE(Press(std::string("EditPricesKey") + digit));
  ASSERT_TRUE(Press("EditPricesKeyAccept"));
  EXPECT_EQ(screen->BankValue(), 2147483647);
  TypeCounts({"0", "0", "0", "0", "0", "0", "0"});
  ASSERT_TRUE(Press("SaveBtn"));
  EXPECT_EQ(Said(), kQuestion);  // the day total is 0: any amounts
  Accept();
  EXPECT_EQ(BodyOf(http.Last())["payload"], "0;0;0;0;0;0;0;2147483647;2147483647");
}

TEST_F(CloseDayTest, TheEndOfDayGoesOutWithThePayloadThenTheDashboardShowsTheDayClosed) {
  SetStock({12, 3, 1, 0, 2, 1, 0});
  SetDay({Sale(1, 1, 12.5f)});
  OpenNew();
  TypeCounts({"12", "3", "1", "0", "2", "1", "0"});
  // 9,50 € in cash and 3,00 € in the bank make up the sale of 12,50 €.
  TypeAmount("EditCashValueBtn", "950");
  TypeAmount("EditBankValueBtn", "300");
  ASSERT_TRUE(Press("SaveBtn"));
  Accept();
  ASSERT_EQ(Posts(), 1u);
  const auto& sent = http.Last();
  EXPECT_EQ(sent.request.method, "POST");
  EXPECT_EQ(sent.request.url, "https://prod.test/api/v1/activities");
  // Now() still gives the time of the tap, because Accept() lets no time pass after it. Running
  // the clock before this line would break the comparison.
  EXPECT_EQ(BodyOf(sent), EndDayBody("12;3;1;0;2;1;0;950;300", Now())) << sent.request.body;
  // The manager keeps the photo reference behind the "[att]" marker, here with nothing after it.
  // The request carries only the part before the marker.
  EXPECT_EQ(manager().EndDayPayload(), "12;3;1;0;2;1;0;950;300[att]");
  EXPECT_TRUE(Shown("Loading"));

  // The request stays pending until the flush, so the replies can still be set up here, after the
  // loading screen has been checked.
  ServerClosesTheDay(57);
  http.Flush();
  Run(2.0);
  EXPECT_EQ(Posts(), 1u);
  EXPECT_EQ(RequestsTo("/attachment"), 0u);
  EXPECT_FALSE(Shown("CloseDayForm"));
  EXPECT_TRUE(Shown("DashboardForm"));
  EXPECT_EQ(api().currentDriverState, DriverState::READY_TO_OPEN);
  EXPECT_TRUE(Shown("DashboardForm/SectionDayClosed/BeginDayBtn"));
  EXPECT_FALSE(Shown("DashboardForm/SectionDayOpen"));
}

TEST_F(CloseDayTest, APhotoTravelsBehindTheMarkerAndIsUploadedAfterTheClosing) {
  SetStock({0, 0, 0, 0, 0, 0, 0});
  SetDay({});
  OpenNew();
  files.PutOutside("/camera/ticket.jpg", Jpeg("ticket"));
  ASSERT_TRUE(Press("AddPhotoBtn"));
  // Read between asking for the photo and its delivery, before Run moves the clock the name is
  // taken from.
  const std::string photo = PhotoNameNow();
  ASSERT_TRUE(Deliver("/camera/ticket.jpg"));
  Run(0.1);
  EXPECT_TRUE(Shows("ViewPhotoBtn"));
  TypeCounts({"0", "0", "0", "0", "0", "0", "0"});
  ASSERT_TRUE(Press("SaveBtn"));
  Accept();
  EXPECT_EQ(manager().EndDayPayload(), "0;0;0;0;0;0;0;0;0[att]0;" + photo);
  EXPECT_EQ(BodyOf(http.Last()), EndDayBody("0;0;0;0;0;0;0;0;0", Now()));

  ServerClosesTheDay(58);
  http.Flush();  // the registration; the upload follows as a task
  Run(0.1);
  // Id 58 comes from the reply to the registration, so the upload cannot go out before that has
  // been answered.
  const auto* upload = SentTo("/api/v1/activities/58/attachment");
  ASSERT_NE(upload, nullptr);
  ASSERT_TRUE(upload->request.file);
  EXPECT_EQ(upload->request.file->fileName, photo);
  EXPECT_EQ(upload->request.file->bytes, Jpeg("ticket"));
}

TEST_F(CloseDayTest, ADayOpenedYesterdayIsClosedAtItsLastSecond) {
  SetStock({0, 0, 0, 0, 0, 0, 0});
  SetDay({}, "2024-03-11 07:15:00");
  // The fixture's today is 12 March, so a begin-day of the 11th is overdue. The label then shows
  // the day being closed, not today.
  ASSERT_EQ(api().currentDriverState, DriverState::DAY_NOT_CLOSED);
  OpenNew();
  EXPECT_EQ(Label("dayLabel"), "11/03/2024 - 1234-BCD");
  TypeCounts({"0", "0", "0", "0", "0", "0", "0"});
  ASSERT_TRUE(Press("SaveBtn"));
  Accept();
  // The closing is dated 23:59:59 of the day it belongs to. With the current time it would fall on
  // the 12th.
  EXPECT_EQ(BodyOf(http.Last()), EndDayBody("0;0;0;0;0;0;0;0;0", "2024-03-11 23:59:59"));
}

TEST_F(CloseDayTest, CancellingTheQuestionLeavesTheScreenEditableAndSavingAgainWorks) {
  SetStock({1, 0, 0, 0, 0, 0, 0});
  SetDay({});
  OpenNew();
  TypeCounts({"1", "0", "0", "0", "0", "0", "0"});
  ASSERT_TRUE(Press("SaveBtn"));
  EXPECT_TRUE(screen->AlreadyOnOperation());
  Answer("CancelBtn");
  // Cancelling releases the flag that the question held; otherwise the saves below would be
  // ignored.
  EXPECT_FALSE(screen->AlreadyOnOperation());
  EXPECT_TRUE(Shown("CloseDayForm"));
  EXPECT_FALSE(Shown("Loading"));
  EXPECT_EQ(Posts(), 0u);

  // The driver corrects a count: the check runs again.
  Input(0)->SetText("2");
  ASSERT_TRUE(Press("SaveBtn"));
  EXPECT_EQ(Said(), kReturnsMessage);
  Answer("OkBtn");
  Input(0)->SetText("1");
  ASSERT_TRUE(Press("SaveBtn"));
  Accept();
  EXPECT_EQ(Posts(), 1u);
  EXPECT_EQ(BodyOf(http.Last())["payload"], "1;0;0;0;0;0;0;0;0");
  // A second press while it is on its way does nothing.
  ASSERT_TRUE(Press("SaveBtn"));
  Run(1.0);
  EXPECT_EQ(Posts(), 1u);
}

TEST_F(CloseDayTest, AClosingTheServerRefusesLeavesTheDayOpenAndTheScreenUp) {
  SetStock({0, 0, 0, 0, 0, 0, 0});
  SetDay({});
  OpenNew();
  TypeCounts({"0", "0", "0", "0", "0", "0", "0"});
  ASSERT_TRUE(Press("SaveBtn"));
  Accept();
  http.RespondNext(500, Refusal(500, "Fallo en el servidor"));
  Run(1.0);
  EXPECT_EQ(Said(), "Fallo en el servidor");
  EXPECT_EQ(SaidTitle(), "Registrar operación");
  EXPECT_TRUE(Shown("CloseDayForm"));
  EXPECT_EQ(api().currentDriverState, DriverState::DAY_ACTIVE);
  Answer("OkBtn");
  // Saving again asks again and sends the same closing, under the same key:
  // the server may have closed the day before its answer was lost.
  const std::string key = http.Last().Header("Idempotency-Key");
  ASSERT_TRUE(Press("SaveBtn"));
  Run(1.0);
  EXPECT_EQ(SaidTitle(), "Finalizar el día");
  Accept();
  EXPECT_EQ(Posts(), 2u);
  EXPECT_EQ(http.Last().Header("Idempotency-Key"), key);
}

TEST_F(CloseDayTest, AnExistingClosingShowsItsCountsReadOnlyAndOnlyItsPhotoChanges) {
  SetStock({5, 5, 5, 5, 5, 5, 5});
  SetDay({Sale(1, 10, 45.05f)});
  auto closing = EndDay("2024-03-11 19:02:10");
  closing->id = 90;
  closing->vehicle = 4;
  closing->payload = "12;3;1;0;2;1;0;950;300";
  closing->closeDayCash = 9.5f;
  closing->closeDayBank = 3.0f;
  closing->attachments = "31;photo_20240311_190200.jpg";
  api().Activities.insert(api().Activities.begin(), closing);
  manager().EditActivity(*closing, S::History);
  Run(1.0);
  ASSERT_TRUE(Shown("CloseDayForm"));

  EXPECT_EQ(Label("TitleLabel"), "ED. CERRAR DIA");
  EXPECT_EQ(Label("dayLabel"), "2024-03-11 - 1234-BCD");
  const char* counts[] = {"12", "3", "1", "0", "2", "1", "0"};
  for (int row = 0; row < 7; ++row) {
    for (int column = 0; column < 4; ++column) EXPECT_EQ(Cell(row * 5 + column), "-") << row << column;
    EXPECT_EQ(Input(row)->Text(), counts[row]) << row;
    EXPECT_TRUE(Input(row)->ReadOnly()) << row;
    EXPECT_EQ(ResultCell(row)->Text(), "") << row;
    EXPECT_EQ(ResultCell(row)->GetColor(), screen->resultNeutral) << row;
  }
  EXPECT_EQ(Label("CashValueLabel"), "09,50 €");
  EXPECT_EQ(Label("BankValueLabel"), "03,00 €");
  EXPECT_FALSE(Shows("InfoBtn"));
  EXPECT_TRUE(Shows("DevolutionPanel"));
  EXPECT_FALSE(Shows("CancelBtn"));
  EXPECT_FALSE(Shows("SaveBtn"));
  EXPECT_TRUE(Shows("CancelEditBtn"));
  EXPECT_TRUE(Shows("SaveEditBtn"));
  EXPECT_FALSE(Shows("DeleteBtn"));
  // Its photo on the server can be looked at.
  EXPECT_TRUE(Shows("ViewPhotoBtn"));
  EXPECT_EQ(screen->Photo()->UploadPhoto(), "");

  // Neither the amounts nor the tabs move, and no report is built.
  ASSERT_TRUE(Press("EditCashValueBtn"));
  ASSERT_TRUE(Press("EditBankValueBtn"));
  EXPECT_FALSE(Shows("EditPricesPanel"));
  screen->ShowTab(false);
  EXPECT_TRUE(Shows("DevolutionPanel"));
  EXPECT_FALSE(Shows("InfoPanel"));
  Run(1.0);
  EXPECT_EQ(screen->DailyTotal(), 0);
  EXPECT_FALSE(screen->DailyTotalCalculated());
  EXPECT_EQ(screen->DailyReport.DailyReportTotal->Text(), "00,00 €");

  // A new photo, and the update goes out without any check.
  files.PutOutside("/camera/ticket.jpg", Jpeg("ticket"));
  ASSERT_TRUE(Press("AddPhotoBtn"));
  const std::string photo = PhotoNameNow();
  ASSERT_TRUE(Deliver("/camera/ticket.jpg"));
  Run(0.1);
  ASSERT_TRUE(Press("SaveEditBtn"));
  EXPECT_FALSE(Shown("Dialog"));
  ASSERT_EQ(Posts(), 1u);
  Json expected = EndDayBody("12;3;1;0;2;1;0;950;300", "");
  expected["id"] = 90;
  expected["price"] = -1;
  expected["units"] = -1;
  EXPECT_EQ(BodyOf(http.Last()), expected) << http.Last().request.body;

  http.Route("POST", "/api/v1/activities", 200, Envelope(200, true, {"90;Actividad actualizada"}));
  http.Route("POST", "/api/v1/activities/90/attachment", 201, Envelope(201, true, {}));
  RouteEmptySync();
  http.Flush();
  Run(0.1);
  http.Flush();
  Run(2.0);
  const auto* upload = SentTo("/api/v1/activities/90/attachment");
  ASSERT_NE(upload, nullptr);
  ASSERT_TRUE(upload->request.file);
  EXPECT_EQ(upload->request.file->fileName, photo);
  EXPECT_EQ(Posts(), 1u);
  // Back to the list it was opened from.
  EXPECT_FALSE(Shown("CloseDayForm"));
  EXPECT_TRUE(Shown("ReportForm"));
}

TEST_F(CloseDayTest, AnExistingClosingKeepsItsPhotoWhenNoneIsTaken) {
  SetDay({});
  auto closing = EndDay("2024-03-11 19:02:10");
  // The vehicle is left unset, so the label below ends after the dash with no plate.
  closing->id = 91;
  closing->payload = "1;0;0;0;0;0;0;100;0";
  closing->closeDayCash = 1.0f;
  closing->attachments = "31;photo_20240311_190200.jpg";
  api().Activities.insert(api().Activities.begin(), closing);
  manager().EditActivity(*closing, S::History);
  Run(1.0);
  EXPECT_EQ(Label("dayLabel"), "2024-03-11 - ");  // its vehicle is not cached
  ASSERT_TRUE(Press("SaveEditBtn"));
  ASSERT_EQ(Posts(), 1u);
  EXPECT_EQ(BodyOf(http.Last())["payload"], "1;0;0;0;0;0;0;100;0");
  http.Route("POST", "/api/v1/activities", 200, Envelope(200, true, {"91;Actividad actualizada"}));
  RouteEmptySync();
  http.Flush();
  Run(2.0);
  // Without a new photo the update goes out alone. The stored one stays on the server and is not
  // uploaded again.
  EXPECT_EQ(RequestsTo("/attachment"), 0u);
}

}  // namespace
}  // namespace Velmora::Testing
