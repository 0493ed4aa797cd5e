/*
 * Tests a dashboard screen at two levels. The first fixture puts the screen alone in a scene,
 * writes straight into the cached client state, and checks texts, colours, visibility and layout
 * after a show or an UpdateInfo(). The second builds the whole application and taps buttons to
 * follow section changes and HTTP requests. Both run on simulated frames: state is set first, the
 * screen is shown, and enough frames pass for its animations to end before anything is checked.
 * Tests that fill the daily report also wait for its build, which is spread over frames.
 */
#include <gmock/gmock.h>

#include "ui/AppFixture.h"
#include "ui/dashboard/DailyReportScene.h"
#include "model/Message.h"
#include "model/User.h"
#include "model/Vehicle.h"
#include "scene/Button.h"
#include "ui/dashboard/DashboardUI.h"
#include "ui/reports/ReportUI.h"
#include "ui/sale/RegisterSaleUI.h"
#include "ui/shell/Style.h"

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAre;
using S = ZidodAzuvuzaAppSections;
using Models::Vehicle;

// Not zero, so that a message with recipient 0 and one for kDriver + 1 are both addressed to
// somebody else.
constexpr int kDriver = 7;

// An empty readAt stands for an unread message. The other fields keep the model's defaults, as the
// badge tests depend on recipient and readAt alone.
std::shared_ptr<Models::Message> MessageTo(int recipient, const std::string& readAt) {
  auto message = std::make_shared<Models::Message>();
  message->recipient = recipient;
  message->readAt = readAt;
  return message;
}

// The dashboard alone in a scene with the server client's cached state.
class Dashboard : public ReportScene {
 protected:
  // The dashboard member below is built by its initializer before this body runs, so the screen's
  // constructor does not yet see this user. It has to pick him up from the client state when it is
  // shown or updated.
  Dashboard() {
    auto user = std::make_shared<Models::User>();
    user->id = kDriver;
    user->name = "Lucía";
    user->surname = "Martín";
    api.connectedUser = user;
  }
  void SetUp() override {
    Run(0.7);  // the screen hides itself at start; shows wait out the quick-succession guard
  }
  // Steps one Frame() per sixtieth of a second. The 1e-9 keeps the rounding error of the repeated
  // additions from adding a frame: Run(0.7) gives 42 frames, and Run(0) none.
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) Frame();
  }
  // Shows the dashboard and lets its animation end.
  void ShowDashboard() {
    dashboard->Show();
    Run(0.7);
  }
  // When the lookup gives null, the text returned names the label, so a comparison fails with a
  // readable message instead of crashing on a null pointer.
  std::string Text(const std::string& name) {
    auto* label = runtime.FindAs<Scene::Label>("DashboardForm/" + name);
    return label != nullptr ? label->Text() : "<no label " + name + ">";
  }
  // Takes the ancestors into account: a node inside a hidden panel is not shown, even if it is
  // active itself. A name that is not found also gives false, the same answer as for a hidden
  // node.
  bool Shown(const std::string& name) {
    Scene::Node* node = runtime.Find("DashboardForm/" + name);
    return node != nullptr && node->ActiveInHierarchy();
  }
  // The area grows while the daily report is open, so the tests compare this height before, during
  // and after to see that it returns to its closed value.
  float ActivityHeight() { return dashboard->SectionActivity->Size().y; }

  // The node name is the prefix that Text() and Shown() put before each path, so changing it here
  // means changing it there too. The node hangs from the runtime's root, and the fixture never
  // deletes it.
  DashboardUI* dashboard = runtime.Root().AddChild<DashboardUI>("DashboardForm");
};

// The stock labels by name, each with the vehicle counter it shows.
struct StockCase {
  const char* label;
  // A pointer to member, so that one loop can write the counter into a vehicle and another can
  // read it back for the comparison.
  std::int32_t Vehicle::*counter;
};
// Seven products with four counters each, 28 rows. The order matters to the first test, which
// numbers the counters in table order. A new stock label is covered by adding its row here.
const StockCase kStock[] = {
    {"butaLabel", &Vehicle::buta},         {"butaPaidLabel", &Vehicle::butaPaid},
    {"butaUnpaidLabel", &Vehicle::butaUnpaid}, {"butaDamagedLabel", &Vehicle::butaDamaged},
    {"pr11Label", &Vehicle::pr11},         {"pr11PaidLabel", &Vehicle::pr11Paid},
    {"pr11UnpaidLabel", &Vehicle::pr11Unpaid}, {"pr11DamagedLabel", &Vehicle::pr11Damaged},
    {"pr35Label", &Vehicle::pr35},         {"pr35PaidLabel", &Vehicle::pr35Paid},
    {"pr35UnpaidLabel", &Vehicle::pr35Unpaid}, {"pr35DamagedLabel", &Vehicle::pr35Damaged},
    {"glpLabel", &Vehicle::glp},           {"glpPaidLabel", &Vehicle::glpPaid},
    {"glpUnpaidLabel", &Vehicle::glpUnpaid},   {"glpDamagedLabel", &Vehicle::glpDamaged},
    {"c901Label", &Vehicle::c901},         {"c901PaidLabel", &Vehicle::c901Paid},
    {"c901UnpaidLabel", &Vehicle::c901Unpaid}, {"c901DamagedLabel", &Vehicle::c901Damaged},
    {"c904Label", &Vehicle::c904},         {"c904PaidLabel", &Vehicle::c904Paid},
    {"c904UnpaidLabel", &Vehicle::c904Unpaid}, {"c904DamagedLabel", &Vehicle::c904Damaged},
    {"c907Label", &Vehicle::c907},         {"c907PaidLabel", &Vehicle::c907Paid},
    {"c907UnpaidLabel", &Vehicle::c907Unpaid}, {"c907DamagedLabel", &Vehicle::c907Damaged},
};

TEST_F(Dashboard, StockLabelsShowTheCurrentVehicleOrZeroWithout) {
  auto vehicle = std::make_shared<Vehicle>();
  // Every counter different, one negative, and the empties that are never shown.
  std::int32_t value = 100;
  // Gives 100 to butaLabel's counter, 101 to butaPaidLabel's and so on up to 127. As no two are
  // equal, a label tied to the wrong counter shows a wrong number.
  for (const StockCase& c : kStock) (*vehicle).*c.counter = value++;
  // Replaces the 127 that the loop gave to the last row, so this one label tests both the minus
  // sign and the colour of a negative damaged count.
  vehicle->c907Damaged = -4;
  // Outside the range 100 to 127, so a label that took its number from here would fail the
  // comparison below.
  vehicle->butaEmpty = 999;
  api.currentVehicle = vehicle;
  ShowDashboard();
  // The expected text is read back from the vehicle and not from the sequence, so the counter
  // overwritten with -4 is compared correctly too.
  for (const StockCase& c : kStock) EXPECT_EQ(Text(c.label), std::to_string((*vehicle).*c.counter)) << c.label;
  EXPECT_EQ(Text("c907DamagedLabel"), "-4");
  // Red says something is wrong: damaged cylinders, or a counter below zero.
  const auto colour = [this](const std::string& name) {
    return runtime.FindAs<Scene::Label>("DashboardForm/" + name)->GetColor();
  };
  EXPECT_EQ(colour("butaDamagedLabel"), Style::kDanger);
  EXPECT_EQ(colour("c907DamagedLabel"), Style::kDanger);
  EXPECT_EQ(colour("butaPaidLabel"), Style::kText);
  // Swaps the two conditions: a damaged count of zero has to lose its red, and an ordinary counter
  // has to gain it at -1. This shows that the colour is worked out again on each update and does
  // not stick.
  vehicle->butaDamaged = 0;
  vehicle->buta = -1;
  // The vehicle was changed in place while the dashboard was already showing, so the refresh is
  // asked for directly.
  dashboard->UpdateInfo();
  EXPECT_EQ(colour("butaDamagedLabel"), Style::kText);
  EXPECT_EQ(colour("butaLabel"), Style::kDanger);

  // On the first pass the labels still hold the vehicle's numbers, so reading "0" proves that they
  // are overwritten when the vehicle goes away, not just left alone. The second state has to give
  // the same zeros.
  for (DriverState state : {DriverState::DAY_ACTIVE, DriverState::DAY_NOT_CLOSED}) {
    api.currentVehicle.reset();
    api.currentDriverState = state;
    dashboard->UpdateInfo();
    for (const StockCase& c : kStock) EXPECT_EQ(Text(c.label), "0") << c.label;
  }
}

TEST_F(Dashboard, OnePanelPerDriverState) {
  struct Case {
    // A plain int, so that the table can also hold 9. The expected answer for 9 is the same as for
    // 3: none of the three panels.
    int state;
    bool open, closed, pending;
  } cases[] = {{0, false, true, false}, {1, true, false, false}, {2, false, false, true},
               {3, false, false, false}, {9, false, false, false}};
  ShowDashboard();
  for (const Case& c : cases) {
    api.currentDriverState = static_cast<DriverState>(c.state);
    dashboard->UpdateInfo();
    EXPECT_EQ(Shown("SectionDayOpen"), c.open) << c.state;
    EXPECT_EQ(Shown("SectionDayClosed"), c.closed) << c.state;
    EXPECT_EQ(Shown("SectionClosePending"), c.pending) << c.state;
  }
}

// Checks two things for each state: which tiles are visible, and that the visible ones close up
// without leaving holes where the hidden ones were. The states run one after another on the same
// screen, so tiles hidden by one state also have to come back or move in the next.
TEST_F(Dashboard, EachDayStateOffersOnlyItsOperationsPackedInTheGrid) {
  // Tiles in grid order; the footer's report, messages and refresh stay in
  // every state.
  const std::vector<std::string> tiles = {"RegisterSaleBtn",      "RegisterDeliveryBtn", "RegisterFaultyBtn",
                                          "RegisterExpenseBtn",   "RegisterIncomeBtn",   "RegisterIncidenceBtn",
                                          "AditionalLoadBtn",     "ChangeVehicleBtn",    "ReportBtn",
                                          "HistoryBtn",           "CloseSessionBtn"};
  struct Case {
    int state;
    std::vector<std::string> offered;
  } cases[] = {
      {1, tiles},
      {2, {"RegisterIncidenceBtn", "ReportBtn", "HistoryBtn", "CloseSessionBtn"}},
      {0, {"RegisterIncidenceBtn", "ChangeVehicleBtn", "HistoryBtn", "CloseSessionBtn"}},
      {3, {"RegisterIncidenceBtn", "HistoryBtn", "CloseSessionBtn"}},
      {9, {"RegisterIncidenceBtn", "HistoryBtn", "CloseSessionBtn"}},
  };
  ShowDashboard();
  for (const Case& c : cases) {
    SCOPED_TRACE("state " + std::to_string(c.state));
    api.currentDriverState = static_cast<DriverState>(c.state);
    dashboard->UpdateInfo();
    // Collected in the order of the table, so this comparison checks which tiles are visible.
    // Their order on the screen is checked by the coordinates further down.
    std::vector<std::string> shown;
    for (const std::string& tile : tiles) {
      if (Shown(tile)) shown.push_back(tile);
    }
    EXPECT_EQ(shown, c.offered);
    for (const char* always : {"ShowDailyReportBtn", "MessagesBtn", "NetworkBtn"}) EXPECT_TRUE(Shown(always));

    // Reading order, four to a row, from the grid's top-left corner, and
    // the grid as high as its rows.
    const Scene::Rect grid = runtime.Find("DashboardForm/OperationsGrid")->ComputedRect();
    const Scene::Rect first = runtime.Find("DashboardForm/" + shown[0])->ComputedRect();
    // The gap is measured between the first two visible tiles, not written as a number, so a
    // change of spacing does not break the test. It needs two tiles in the first row; the shortest
    // case has three. The same gap is then expected between rows.
    const float gap = runtime.Find("DashboardForm/" + shown[1])->ComputedRect().x - first.Right();
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const Scene::Rect tile = runtime.Find("DashboardForm/" + shown[i])->ComputedRect();
      // Integer division gives the row and the remainder gives the column: the sixth tile, i = 5,
      // belongs in row 1, column 1. The index counts visible tiles, so a hidden tile that kept its
      // place would shift the ones after it and fail here.
      EXPECT_FLOAT_EQ(tile.Top(), grid.Top() + (i / 4) * (tile.height + gap)) << shown[i];
      EXPECT_FLOAT_EQ(tile.x, grid.x + (i % 4) * (tile.width + gap)) << shown[i];
      EXPECT_GE(tile.height, Style::kTouchTarget) << shown[i];
      EXPECT_GE(tile.width, Style::kTouchTarget) << shown[i];
      EXPECT_LE(tile.Bottom(), grid.Bottom()) << shown[i];
    }
    // Rounds up to whole rows: 11 tiles give 14 / 4 = 3 rows, and 4 or 3 tiles give 1.
    const std::size_t rows = (shown.size() + 3) / 4;
    // Gaps count between rows alone, so three rows have two gaps and a single row has none. A grid
    // that kept the height of a fuller state would fail here.
    EXPECT_FLOAT_EQ(grid.height, rows * first.height + (rows - 1) * gap);
  }
}

// On the 9:16 screen the driver reaches every operation of an open day
// without scrolling, with room left for what else may show in the column
// at the same time: a one-line banner above the state panel, a line of
// text under the stock card and a row of touch-target height above the
// tiles.
TEST_F(Dashboard, EveryTileOfAnOpenDayShowsWithoutScrolling) {
  // This state offers all eleven tiles, which makes it the tallest grid.
  api.currentDriverState = DriverState::DAY_ACTIVE;
  // Without a synchronisation time the last-update line stays hidden. Setting one makes the line
  // take its place, so the room left for the tiles is measured with it.
  api.LastSynchronised = DateTime::FromParts(2024, 3, 12, 8, 15, 0);
  ShowDashboard();
  const auto rect = [this](const std::string& name) { return runtime.Find("DashboardForm/" + name)->ComputedRect(); };
  // The visible window of the scrolling list. A tile is reachable without scrolling when it lies
  // wholly between this top and this bottom.
  const Scene::Rect view = rect("ActivitySR");
  EXPECT_GE(view.Top(), rect("LastUpdateLabel").Bottom()) << "under the stock card and its time";
  EXPECT_GE(rect("LastUpdateLabel").Top(), rect("StockCard").Bottom());
  for (const char* tile : {"RegisterSaleBtn", "RegisterDeliveryBtn", "RegisterFaultyBtn", "RegisterExpenseBtn",
                           "RegisterIncomeBtn", "RegisterIncidenceBtn", "AditionalLoadBtn", "ChangeVehicleBtn",
                           "ReportBtn", "HistoryBtn", "CloseSessionBtn"}) {
    ASSERT_TRUE(Shown(tile)) << tile;
    EXPECT_GE(rect(tile).Top(), view.Top()) << tile;
    EXPECT_LE(rect(tile).Bottom(), view.Bottom()) << tile;
  }
  constexpr float kBanner = 56 + 16, kLine = 44, kRow = Style::kTouchTarget + 16;
  EXPECT_GE(view.Bottom() - rect("OperationsGrid").Bottom(), kBanner + kLine + kRow);
}

TEST_F(Dashboard, TheBadgeCountsUnreadMessagesToTheDriverOnly) {
  // Of these five, the first two count: the third has been read, and the last two are for other
  // recipients.
  api.Messages = {MessageTo(kDriver, ""), MessageTo(kDriver, ""), MessageTo(kDriver, "2024-03-05 09:00:00"),
                  MessageTo(kDriver + 1, ""), MessageTo(0, "")};
  // Here readAt is left as the model creates it, which has to count as unread just like an empty
  // text. It makes the third message of the expected "3".
  auto noReadAt = std::make_shared<Models::Message>();
  noReadAt->recipient = kDriver;
  api.Messages.push_back(noReadAt);
  ShowDashboard();
  EXPECT_TRUE(Shown("MessagesBadge"));
  EXPECT_EQ(Text("MessagesCounter"), "3");

  // "ayer" is not a date. Any text in readAt marks the message as read, and the screen does not
  // try to parse it.
  api.Messages = {MessageTo(kDriver, "ayer"), MessageTo(kDriver + 1, "")};
  dashboard->UpdateInfo();
  EXPECT_FALSE(Shown("MessagesBadge"));
  EXPECT_EQ(Text("MessagesCounter"), "3") << "the hidden counter keeps its text";

  // The message would count for driver 7, so the badge can go away here just because nobody is
  // connected.
  api.Messages = {MessageTo(kDriver, "")};
  api.connectedUser.reset();
  dashboard->UpdateInfo();
  EXPECT_FALSE(Shown("MessagesBadge")) << "without a driver nothing is addressed to him";
}

TEST_F(Dashboard, TheReportOpensOverTheStockAndBuildsOnceUntilClosed) {
  // The day has to be in place before the report opens, because the rows are built from it at that
  // moment.
  SetDay({BeginDay(), Sale(1, 2, 16.5f), Expense("Gasoil", 3)});
  ShowDashboard();
  const auto top = [this](const std::string& name) { return runtime.Find("DashboardForm/" + name)->ComputedRect().Top(); };
  // Taken from the parent, so it is the fixed lower edge that the area must still touch after it
  // has grown.
  const float bodyBottom = dashboard->SectionActivity->Parent()->ComputedRect().Bottom();
  EXPECT_FALSE(Shown("SectionDailyReport"));
  EXPECT_GE(top("SectionActivity"), dashboard->StockCard->ComputedRect().Bottom()) << "the stock in sight";
  const float closed = ActivityHeight();

  dashboard->ShowDailyReport();
  EXPECT_TRUE(Shown("SectionDailyReport"));
  EXPECT_FLOAT_EQ(top("SectionActivity"), top("StockCard")) << "over the stock, the state panel still in sight";
  EXPECT_FLOAT_EQ(dashboard->SectionActivity->ComputedRect().Bottom(), bodyBottom) << "it grows upwards";
  const float open = ActivityHeight();
  // Opening the report queues a build that runs over several frames; the rows and the total are
  // complete when it has no tasks left.
  FramesUntilIdle(dashboard);
  // Two cylinders at 16,50 € make the 33,00 € of the row.
  EXPECT_THAT(RowTexts(dashboard->DailyReport.SalesList), ElementsAre("Butano | 2 | 16,50 € | 33,00 €"));
  // Sales less expenses: 33,00 € less 3,00 € leaves 30,00 €.
  EXPECT_EQ(Text("DailyReportTotal"), "30,00 €");

  dashboard->ShowDailyReport();
  EXPECT_FALSE(runtime.Tasks().HasTasks(dashboard)) << "open already: no second build";
  EXPECT_FLOAT_EQ(ActivityHeight(), open);

  // Closing must give back exactly the height measured before opening, or the area would creep
  // upwards each time the report is used.
  dashboard->HideDailyReport();
  EXPECT_FALSE(Shown("SectionDailyReport"));
  EXPECT_FLOAT_EQ(ActivityHeight(), closed);
  EXPECT_FLOAT_EQ(dashboard->SectionActivity->Size().x, 1080) << "only the height changes";
}

TEST_F(Dashboard, TheActivityAreaStacksTheReportAboveTheOperations) {
  // Built in the constructor, before the screen is in the scene: the lists
  // are laid out all the same, empty report sections included.
  ShowDashboard();
  const auto rect = [this](const std::string& name) { return runtime.Find("DashboardForm/" + name)->ComputedRect(); };
  const float top = dashboard->SectionActivity->ComputedRect().Top();
  // The space above the grid while the report is closed. It serves as the unit for the rest of the
  // test, so the exact padding can change freely as long as the same one is used throughout.
  const float pad = rect("OperationsGrid").Top() - top;
  EXPECT_GT(pad, 0);
  // One padding above and one below the grid. A hidden report that still took up height, or left
  // its own gap behind, would make the content taller than this.
  EXPECT_FLOAT_EQ(rect("ActivityContent").height, pad + rect("OperationsGrid").height + pad);

  dashboard->ShowDailyReport();
  FramesUntilIdle(dashboard);
  EXPECT_GT(rect("ExpensesSection").height, 0) << "an empty section still shows its caption";
  EXPECT_FLOAT_EQ(rect("SectionDailyReport").Top(), rect("SectionActivity").Top() + pad);
  // With the report open, the order from the top is padding, report, padding, grid.
  EXPECT_FLOAT_EQ(rect("OperationsGrid").Top(), rect("SectionDailyReport").Bottom() + pad);
  EXPECT_GT(rect("FaultySection").Top(), rect("IncomesSection").Bottom());
}

TEST_F(Dashboard, ShowingTheDashboardClosesTheReport) {
  ShowDashboard();
  const float closed = ActivityHeight();
  dashboard->ShowDailyReport();
  // Leaves time for the report to open and for the guard against shows in quick succession to run
  // out, so that the next Show() is carried out.
  Run(1.0);
  ShowDashboard();
  EXPECT_FALSE(Shown("SectionDailyReport"));
  EXPECT_FLOAT_EQ(ActivityHeight(), closed);
}

TEST_F(Dashboard, ReopeningTheReportDuringABuildShowsTheDayOnce) {
  // Each termination has its own product and place, so a repeated, missing or misplaced row can be
  // recognised in the final comparison.
  SetDay({BeginDay(), Termination(1, 1, "a"), Termination(2, 1, "b"), Termination(3, 1, "c"),
          Termination(4, 1, "d")});
  ShowDashboard();
  dashboard->ShowDailyReport();
  // A few frames let the first build begin before the report is closed and opened again. Rows left
  // over from it would appear as duplicates, since ElementsAre accepts the four rows exactly once
  // and in order.
  Frame();
  Frame();
  Frame();
  dashboard->HideDailyReport();
  dashboard->ShowDailyReport();
  FramesUntilIdle(dashboard);
  EXPECT_THAT(RowTexts(dashboard->DailyReport.TerminationsList),
              ElementsAre("Butano | 1 | a", "P-11 | 1 | b", "P-35 | 1 | c", "GLP | 1 | d"));
}

// The table is checked before the dashboard is ever shown, so these nodes must exist from
// construction. The rows of the report are made by a build, and are therefore looked up at the
// end, after a day has been set and the report opened.
TEST_F(Dashboard, NodeNamesAreStable) {
  // What automation and the screenshots' tour rely on.
  struct Case {
    const char* path;
    Scene::NodeKind kind;
  } cases[] = {
      {"header", Scene::NodeKind::Node},
      {"TitleLabel", Scene::NodeKind::Label},
      {"SectionDayOpen/EndDayBtn", Scene::NodeKind::Button},
      {"SectionClosePending/EndDayBtn", Scene::NodeKind::Button},
      {"SectionDayClosed/BeginDayBtn", Scene::NodeKind::Button},
      {"StockCard/butaLabel", Scene::NodeKind::Label},
      {"SectionActivity/ActivitySR", Scene::NodeKind::ScrollList},
      {"RegisterSaleBtn", Scene::NodeKind::Button},
      {"RegisterDeliveryBtn", Scene::NodeKind::Button},
      {"RegisterFaultyBtn", Scene::NodeKind::Button},
      {"RegisterIncidenceBtn", Scene::NodeKind::Button},
      {"RegisterExpenseBtn", Scene::NodeKind::Button},
      {"RegisterIncomeBtn", Scene::NodeKind::Button},
      {"AditionalLoadBtn", Scene::NodeKind::Button},
      {"ChangeVehicleBtn", Scene::NodeKind::Button},
      {"ReportBtn", Scene::NodeKind::Button},
      {"HistoryBtn", Scene::NodeKind::Button},
      {"CloseSessionBtn", Scene::NodeKind::Button},
      {"FooterPanel/ShowDailyReportBtn", Scene::NodeKind::Button},
      {"FooterPanel/MessagesBtn/MessagesBadge/MessagesCounter", Scene::NodeKind::Label},
      {"FooterPanel/NetworkBtn", Scene::NodeKind::Button},
      {"SectionDailyReport/HideDailyReportBtn", Scene::NodeKind::Button},
      {"SectionDailyReport/DailyReportHeader/ShareReportBtn", Scene::NodeKind::Button},
      {"SectionDailyReport/DailyReportRoot/SalesList", Scene::NodeKind::VerticalList},
      {"SalesWithoutPaymentList", Scene::NodeKind::VerticalList},
      {"TerminationsList", Scene::NodeKind::VerticalList},
      {"FaultyList", Scene::NodeKind::VerticalList},
      {"ExpensesList", Scene::NodeKind::VerticalList},
      {"IncomesList", Scene::NodeKind::VerticalList},
      {"DailyReportSalesTotal", Scene::NodeKind::Label},
      {"DailyReportExpensesTotal", Scene::NodeKind::Label},
      {"DailyReportIncomesTotal", Scene::NodeKind::Label},
      {"DailyReportTotal", Scene::NodeKind::Label},
      {"BeginDate", Scene::NodeKind::Label},
      {"EndDate", Scene::NodeKind::Label},
  };
  for (const Case& c : cases) {
    // The lookup may skip levels: SalesList is found here through DailyReportRoot and further down
    // directly under the form. Where a name occurs twice, as EndDayBtn does, the panel in the path
    // tells which one is meant.
    Scene::Node* node = runtime.Find(std::string("DashboardForm/") + c.path);
    ASSERT_NE(node, nullptr) << c.path;
    EXPECT_EQ(node->Kind(), c.kind) << c.path;
  }
  SetDay({BeginDay(), Sale(1, 1, 16.5f), Expense("e", 1), Termination(1, 1)});
  ShowDashboard();
  dashboard->ShowDailyReport();
  FramesUntilIdle(dashboard);
  // Rows are named by kind and position, starting at 0, so one activity of each kind is enough to
  // check the pattern.
  EXPECT_NE(runtime.Find("DashboardForm/SalesList/DailySale0/Total"), nullptr);
  EXPECT_NE(runtime.Find("DashboardForm/ExpensesList/DailyExpense0/Concept"), nullptr);
  EXPECT_NE(runtime.Find("DashboardForm/TerminationsList/DailyTermination0/Place"), nullptr);
}

// ---- Buttons, with the whole app -------------------------------------------

class DashboardButtons : public AppFixture {
 protected:
  void SetUp() override {
    Build();
    Run(1.1);  // the welcome asks for the application information; left unanswered
  }
  // The state is written before the section changes, because the dashboard reads it while it is
  // being shown. A failed ASSERT leaves this helper alone, and the calling test goes on with its
  // next line.
  void ShowDashboard(DriverState state = DriverState::READY_TO_OPEN) {
    api().currentDriverState = state;
    manager().ChangeSection(S::Dashboard, S::None);
    Run(2.0);
    ASSERT_TRUE(Shown("DashboardForm"));
  }
  // Click() gives false for a button that does not accept the tap, so a button hidden in the
  // current state fails with its name. The two seconds let the old screen leave and the new one
  // arrive.
  void Tap(const std::string& button) {
    auto* node = Find<Scene::Button>("DashboardForm/" + button);
    ASSERT_NE(node, nullptr) << button;
    ASSERT_TRUE(node->Click()) << button << " is not active";
    Run(2.0);
  }
};

TEST_F(DashboardButtons, EachButtonOpensItsScreen) {
  struct Case {
    const char* button;
    DriverState state;
    const char* screen;
    // The section that the manager keeps for going back once the opened screen is left.
    S returnSection;
  } cases[] = {
      {"RegisterSaleBtn", DriverState::DAY_ACTIVE, "RegisterSaleForm", S::Dashboard},
      {"RegisterDeliveryBtn", DriverState::DAY_ACTIVE, "RegisterDeliveryForm", S::Dashboard},
      {"RegisterFaultyBtn", DriverState::DAY_ACTIVE, "RegisterReturnForm", S::Dashboard},
      {"RegisterIncidenceBtn", DriverState::DAY_ACTIVE, "RegisterIncidenceForm", S::Dashboard},
      {"RegisterExpenseBtn", DriverState::DAY_ACTIVE, "RegisterExpenseForm", S::Dashboard},
      {"RegisterIncomeBtn", DriverState::DAY_ACTIVE, "RegisterIncomeForm", S::Dashboard},
      {"AditionalLoadBtn", DriverState::DAY_ACTIVE, "AditionalLoadForm", S::Dashboard},
      {"ChangeVehicleBtn", DriverState::DAY_ACTIVE, "VehicleChangeForm", S::Dashboard},
      {"FooterPanel/MessagesBtn", DriverState::DAY_ACTIVE, "MessagesForm", S::Dashboard},
      {"SectionDayOpen/EndDayBtn", DriverState::DAY_ACTIVE, "CloseDayForm", S::Dashboard},
      {"SectionClosePending/EndDayBtn", DriverState::DAY_NOT_CLOSED, "CloseDayForm", S::Dashboard},
      {"SectionDayClosed/BeginDayBtn", DriverState::READY_TO_OPEN, "BeginDayForm", S::Dashboard},
      // The report screen is its own return section.
      {"ReportBtn", DriverState::DAY_ACTIVE, "ReportForm", S::Report},
      {"HistoryBtn", DriverState::DAY_ACTIVE, "ReportForm", S::History},
  };
  for (const Case& c : cases) {
    // Each case starts from the screen that the previous one opened, so the dashboard is brought
    // back first, in a state that offers the button.
    ShowDashboard(c.state);
    Tap(c.button);
    EXPECT_TRUE(Shown(c.screen)) << c.button;
    EXPECT_FALSE(Shown("DashboardForm")) << c.button;
    EXPECT_EQ(manager().GoBackToThisSection, c.returnSection) << c.button;
  }
  // Both buttons open the same form, so its title is what shows that the right mode was chosen.
  ShowDashboard(DriverState::DAY_ACTIVE);
  Tap("ReportBtn");
  EXPECT_EQ(Find<Scene::Label>("ReportForm/TitleLabel")->Text(), "ACTIVIDAD");
  ShowDashboard();
  Tap("HistoryBtn");
  EXPECT_EQ(Find<Scene::Label>("ReportForm/TitleLabel")->Text(), "HISTORICO");

  ShowDashboard();
  manager().DashboardForm->ProfileBtnClick();
  Run(2.0);
  EXPECT_TRUE(Shown("DashboardForm")) << "there is no profile screen: the dashboard again";
}

TEST_F(DashboardButtons, RefreshAndCloseSessionGoThroughTheController) {
  ShowDashboard();
  // Counted after the dashboard is up, so that requests sent while the application started are
  // left out.
  const std::size_t sent = http.SentCount();
  Tap("FooterPanel/NetworkBtn");
  ASSERT_EQ(http.SentCount(), sent + 1);
  EXPECT_EQ(http.Last().request.method, "GET");
  EXPECT_EQ(http.Last().request.url, "https://prod.test/api/v1/vehicles");
  // The request has not been answered yet: answers arrive with Flush(), so the loading screen must
  // still be there.
  EXPECT_TRUE(Shown("Loading"));

  // The routes have to be known before Flush(), which answers the pending request and lets the
  // rest of the synchronisation run.
  RouteEmptySync();
  http.Flush();
  Run(2.0);
  EXPECT_TRUE(Shown("DashboardForm")) << "shown again, and so refreshed";

  Tap("CloseSessionBtn");
  EXPECT_EQ(http.Last().request.method, "DELETE");
  EXPECT_THAT(http.Last().request.url, ::testing::StartsWith("https://prod.test/api/v1/sessions/"));
}

// Two quick taps open the form once: the second (on the same tile or
// another) comes while the dashboard is on its way out and is ignored, so
// the form never collapses to open again.
TEST_F(DashboardButtons, ADoubleTapOpensOneScreen) {
  // The first pass repeats the same tile and the second taps another one, each starting from a
  // dashboard shown anew.
  for (const char* second : {"RegisterSaleBtn", "RegisterExpenseBtn"}) {
    SCOPED_TRACE(second);
    ShowDashboard(DriverState::DAY_ACTIVE);
    auto* sale = Find<Scene::Button>("DashboardForm/RegisterSaleBtn");
    ASSERT_TRUE(sale->Click());
    // Long enough for the dashboard to have begun leaving, and short enough for it not to have
    // finished.
    Run(0.15);
    EXPECT_FALSE(Find<Scene::Button>(std::string("DashboardForm/") + second)->Click());
    // Becomes true at the first frame with the form and stays true, after which the form must be
    // visible in each remaining frame. The 150 frames cover two and a half seconds, so a late
    // collapse is seen as well.
    bool shown = false;
    for (int frame = 0; frame < 150; ++frame) {
      Frame();
      shown = shown || Shown("RegisterSaleForm");
      if (shown) {
        ASSERT_TRUE(Shown("RegisterSaleForm")) << "gone again at frame " << frame;
      }
      ASSERT_FALSE(Shown("RegisterExpenseForm"));
    }
    EXPECT_TRUE(shown);
    // Being visible is not enough: a form already on its way out would still be shown in the last
    // frame.
    EXPECT_FALSE(manager().RegisterSaleForm->IsLeaving());
  }
}

// The time of the last synchronisation that went through, whoever started
// it; a refresh that fails leaves the time it had.
TEST_F(DashboardButtons, TheLastUpdateSaysWhenTheDataLastCame) {
  api().connectedUser = std::make_shared<Models::User>();
  ShowDashboard();
  EXPECT_FALSE(Shown("DashboardForm/LastUpdateLabel")) << "nothing brought yet";

  // The clock is set before the refresh, because the label takes its time from the moment the
  // synchronisation goes through.
  clock.SetNow(DateTime::FromParts(2024, 3, 12, 8, 5, 0));
  RouteEmptySync();
  Tap("FooterPanel/NetworkBtn");
  http.Flush();
  Run(2.0);
  ASSERT_TRUE(Shown("DashboardForm"));
  EXPECT_TRUE(Shown("DashboardForm/LastUpdateLabel"));
  EXPECT_EQ(Find<Scene::Label>("DashboardForm/LastUpdateLabel")->Text(), "Actualizado a las 08:05");

  clock.SetNow(DateTime::FromParts(2024, 3, 12, 9, 40, 0));
  // Removes the successful routes, so that the 500 is what answers the next refresh.
  http.ClearRoutes();
  http.Route("GET", "/api/v1/vehicles", 500, Refusal(500, "Error interno"));
  Tap("FooterPanel/NetworkBtn");
  http.Flush();
  Run(2.0);
  ASSERT_TRUE(Shown("Dialog"));
  // The failure leaves a dialog in front, so the dashboard is brought back by hand. The clock now
  // says 09:40, and a label that took the time of the attempt would show it.
  manager().ChangeSection(S::Dashboard, S::None);
  Run(2.0);
  EXPECT_EQ(Find<Scene::Label>("DashboardForm/LastUpdateLabel")->Text(), "Actualizado a las 08:05");

  // A save refreshes too.
  http.ClearRoutes();
  RouteEmptySync();
  clock.SetNow(DateTime::FromParts(2024, 3, 12, 10, 1, 0));
  // Started on the client, without any dashboard button. The answers are flushed before the
  // dashboard is shown, so the label must read the time from the client's state.
  api().UpdateStorages([](ErrorCodes, const std::string&) {});
  http.Flush();
  ShowDashboard();
  EXPECT_EQ(Find<Scene::Label>("DashboardForm/LastUpdateLabel")->Text(), "Actualizado a las 10:01");
}

}  // namespace
}  // namespace Velmora::Testing
