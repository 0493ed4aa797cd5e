/*
 * Runs the report build frame by frame over a cached day and checks the rows, dates and totals it
 * leaves in the view. The owner node holds the view and the task, and records the total and the
 * save that the close-day variant hands back. The day must be set before a build starts; the
 * fixture then ticks the runtime until the owner has no task left and reads the labels. Some tests
 * count frames, so moving a wait inside the build changes the numbers expected here.
 */
#include <gmock/gmock.h>

#include <limits>

#include "ui/dashboard/DailyReportScene.h"
#include "core/Decimal.h"
#include "ui/dashboard/DailyReportBuild.h"
#include "ui/dashboard/DailyReportRules.h"
#include "ui/dashboard/DailyReportView.h"
#include "ui/dashboard/DailyTotalOwner.h"

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A screen that owns a report: a test stand-in for the two real owners, with
// the close-day screen's part recorded.
class ReportOwner : public Scene::Node, public DailyTotalOwner {
 public:
  ReportOwner() { view = DailyReportView::Build(this); }

  DailyReportView& ReportView() override { return view; }
  bool ReportEditMode() const override { return editMode; }
  // The flag is kept apart from the value, so a total of 0 can be told from one that was never
  // handed over.
  void SetDailyTotal(std::int32_t cents) override {
    dailyTotal = cents;
    dailyTotalCalculated = true;
  }
  // Reading the request also clears it, so one request leads to one save even if the report is
  // built again.
  bool TakeForcedDailyTotalCalculation() override { return std::exchange(forceDailyTotalCalculation, false); }
  void SaveBtnClick() override {
    ++saves;
    // Keeps the total as it stood when the save came, which shows whether SetDailyTotal ran before
    // it.
    totalAtSave = dailyTotal;
  }

  DailyReportView view;
  bool editMode = false;
  std::int32_t dailyTotal = 0;
  bool dailyTotalCalculated = false;
  bool forceDailyTotalCalculation = false;
  int saves = 0;
  std::int32_t totalAtSave = 0;
};

class DailyReport : public ReportScene {
 protected:
  // Starts a build; the first step runs at once, up to its first wait.
  void Start(bool closeDay = false) {
    Task task = closeDay ? DailyReportBuild::CreateForDayClose(*owner) : DailyReportBuild::Create(*owner);
    // ASSERT_TRUE returns from the function it stands in and so needs a void one, which is why
    // starting is separate from Build and its frame count.
    ASSERT_TRUE(owner->StartTask(std::move(task)));
  }
  // Builds to the end; the number of frames it took.
  int Build(bool closeDay = false) {
    Start(closeDay);
    // The step that StartTask runs at once is not counted, only the ticks after it.
    return FramesUntilIdle(owner);
  }
  DailyReportView& view() { return owner->view; }
  std::vector<std::string> Totals() {
    return {view().DailyReportSalesTotal->Text(), view().DailyReportExpensesTotal->Text(),
            view().DailyReportIncomesTotal->Text(), view().DailyReportTotal->Text()};
  }
  // Counts over all the view's lists, so a test can follow the whole report and not just one
  // section.
  std::size_t ShownRows() {
    std::size_t shown = 0;
    for (const Scene::VerticalList* list : view().Lists()) shown += list->ActiveRows().size();
    return shown;
  }

  // Initialised after the base class, so the runtime and its root already exist when the node is
  // added.
  ReportOwner* owner = runtime.Root().AddChild<ReportOwner>("Owner");
};

TEST_F(DailyReport, WithoutABeginDayNothingIsReported) {
  // Every activity here would otherwise leave a trace: a sale, an end of day, an expense and a
  // termination. Without a begin of day none of them belongs to a reported day.
  SetDay({Sale(1, 2, 16.5f), EndDay(), Expense("Gasoil", 30), Termination(1, 1)});
  Build();
  for (const Scene::VerticalList* list : view().Lists()) EXPECT_THAT(RowTexts(list), IsEmpty()) << list->Name();
  EXPECT_THAT(Totals(), ElementsAre("00,00 €", "00,00 €", "00,00 €", "00,00 €"));
  // No day, so no end of one either.
  EXPECT_EQ(view().BeginDate->Text(), "-");
  EXPECT_EQ(view().EndDate->Text(), "-");
}

TEST_F(DailyReport, SalesAreGroupedByProductAndUnitPrice) {
  // The two sales at 16,50 merge into 5 units and 82,50 €. The one at 15,00 is the same product
  // but keeps its own row, and the total is 97,50 €.
  SetDay({BeginDay(), Sale(1, 3, 16.5f), Sale(1, 2, 16.5f), Sale(1, 1, 15.0f)});
  Build();
  EXPECT_THAT(RowTexts(view().SalesList),
              ElementsAre("Butano | 5 | 16,50 € | 82,50 €", "Butano | 1 | 15,00 € | 15,00 €"));
  EXPECT_EQ(view().DailyReportSalesTotal->Text(), "97,50 €");
}

TEST_F(DailyReport, GroupsKeepTheOrderInWhichTheyFirstAppear) {
  // P-11 is sold first and again after Butano, yet stays in first place with 1 + 4 = 5 units: 5 x
  // 13,99 = 69,95. With 45,00 and 9,90 the total is 124,85.
  SetDay({BeginDay(), Sale(2, 1, 13.99f), Sale(1, 2, 15.0f), Sale(2, 4, 13.99f), Sale(7, 1, 9.9f), Sale(1, 1, 15.0f)});
  Build();
  // 13.99 as a float is not 13.99, but at 7 significant digits it is.
  EXPECT_THAT(RowTexts(view().SalesList),
              ElementsAre("P-11 | 5 | 13,99 € | 69,95 €", "Butano | 3 | 15,00 € | 45,00 €",
                          "904 | 1 | 09,90 € | 09,90 €"));
  EXPECT_EQ(view().DailyReportSalesTotal->Text(), "124,85 €");
}

TEST_F(DailyReport, ADayThatCostMoreThanItTookShowsANegativeTotal) {
  // 10 - 20 + 5 = -5. The expenses label itself stays positive; only the day's total carries the
  // sign.
  SetDay({BeginDay(), Expense("Gasoil", 20), Sale(4, 1, 10), Income("Portes", 5)});
  Build();
  EXPECT_THAT(Totals(), ElementsAre("10,00 €", "20,00 €", "05,00 €", "-05,00 €"));
}

TEST_F(DailyReport, EachKindGoesToItsListWithItsWholePayload) {
  // The payloads hold a comma, a bracketed marker and a line break, and all of them must reach the
  // row unsplit.
  SetDay({BeginDay(), NoPayment(1, 2, "Bar Central, C/ Mayor 3[recogida]Cliente ausente"),
          Termination(3, 1, "Cambio de titular"), Faulty(2, 1, "Válvula rota"), Expense("Peaje\nAP-7", 12.4f),
          Income("Portes", 3.5f), NoPayment(9, 1, "Producto desconocido")});
  Build();
  EXPECT_THAT(RowTexts(view().SalesWithoutPaymentList),
              ElementsAre("Butano | 2 | Bar Central, C/ Mayor 3[recogida]Cliente ausente",
                          // A product without a name still gives its row.
                          " | 1 | Producto desconocido"));
  EXPECT_THAT(RowTexts(view().TerminationsList), ElementsAre("P-35 | 1 | Cambio de titular"));
  EXPECT_THAT(RowTexts(view().FaultyList), ElementsAre("P-11 | 1 | Válvula rota"));
  EXPECT_THAT(RowTexts(view().ExpensesList), ElementsAre("Peaje\nAP-7 | 12,40 €"));
  EXPECT_THAT(RowTexts(view().IncomesList), ElementsAre("Portes | 03,50 €"));
  EXPECT_THAT(RowTexts(view().SalesList), IsEmpty());
}

TEST_F(DailyReport, OnlyTheLatestDayCountsAndOtherKindsGiveNoRows) {
  // Had the earlier day counted, its 9 units at the same price would have merged with today's one
  // into a row of 10. Its end of day must not appear either, so the end date stays "-".
  SetDay({BeginDay("2024-03-04 08:00:00"), Sale(1, 9, 16.5f), Termination(1, 9), EndDay("2024-03-04 18:00:00"),
          BeginDay("2024-03-05 08:15:42"), Other(Operations::INCIDENCE), Other(Operations::ADITIONAL_LOAD),
          Other(Operations::CHANGE_VEHICLE), Other(Operations::OTHER), Sale(1, 1, 16.5f)});
  Build();
  EXPECT_THAT(RowTexts(view().SalesList), ElementsAre("Butano | 1 | 16,50 € | 16,50 €"));
  EXPECT_EQ(ShownRows(), 1u);
  EXPECT_EQ(view().BeginDate->Text(), "2024-03-05 08:15");
  EXPECT_EQ(view().EndDate->Text(), "-");
}

TEST_F(DailyReport, DatesAreCutToMinutesAndTheEndNearestTheBeginWins) {
  // Two ends follow the begin, and the earlier one, 18:30, is shown. "2024-03-05 08:15:42" keeps
  // its first 16 characters, which drops the seconds.
  SetDay({BeginDay("2024-03-05 08:15:42"), Sale(1, 1, 16.5f), EndDay("2024-03-05 18:30:05"),
          EndDay("2024-03-05 19:45")});
  Build();
  EXPECT_EQ(view().BeginDate->Text(), "2024-03-05 08:15");
  EXPECT_EQ(view().EndDate->Text(), "2024-03-05 18:30");

  SetDay({BeginDay("05/03 08:15"), EndDay("2024-03-05 19:45")});
  Build();
  EXPECT_EQ(view().BeginDate->Text(), "05/03 08:15") << "16 characters or fewer are shown whole";
  EXPECT_EQ(view().EndDate->Text(), "2024-03-05 19:45");
}

TEST_F(DailyReport, ASecondBuildReusesTheRowsAndShowsTheDayOnce) {
  SetDay({BeginDay(), Termination(1, 1, "a"), Termination(2, 2, "b"), Termination(3, 3, "c")});
  Build();
  // Holds the row nodes themselves, so the check after the second build compares identity and not
  // just equal text.
  const std::vector<Scene::Node*> first = view().TerminationsList->ActiveRows();
  Build();
  EXPECT_THAT(RowTexts(view().TerminationsList), ElementsAre("Butano | 1 | a", "P-11 | 2 | b", "P-35 | 3 | c"));
  EXPECT_EQ(view().TerminationsList->ActiveRows(), first) << "the same rows, filled again";
  EXPECT_EQ(view().TerminationsList->RowCount(), 3u);
  EXPECT_EQ(view().TerminationsList->ActiveRows()[0]->Name(), "DailyTermination0");

  // A shorter day leaves the spare row hidden, not destroyed.
  SetDay({BeginDay(), Termination(4, 1, "d")});
  Build();
  EXPECT_THAT(RowTexts(view().TerminationsList), ElementsAre("GLP | 1 | d"));
  EXPECT_EQ(view().TerminationsList->RowCount(), 3u);
}

TEST_F(DailyReport, EveryFrameHidesOrAddsAtMostOneRow) {
  SetDay({BeginDay(), Termination(1, 1), Faulty(1, 1), NoPayment(1, 1, "x"), Sale(1, 1, 16.5f), Sale(2, 1, 14),
          Sale(1, 2, 16.5f), Expense("e", 1), Income("i", 1)});
  // Rows are made only by adding (N rows), and a build with R rows in its
  // lists spends R + N + 3 frames: R hiding, one after the emptying, one
  // finding the day, N adding and one after the totals.
  EXPECT_EQ(Build(), 0 + 7 + 3);
  ASSERT_EQ(ShownRows(), 7u);

  Start();
  // The first sample is taken after Start, whose first step has already run. One more per frame
  // gives 7 + 7 + 3 + 1 = 18.
  std::vector<std::size_t> shown{ShownRows()};
  while (runtime.Tasks().HasTasks(owner)) {
    Frame();
    shown.push_back(ShownRows());
  }
  EXPECT_EQ(shown.size(), 7u + 7u + 3u + 1u);
  for (std::size_t i = 1; i < shown.size(); ++i) {
    // The counts are unsigned, so they are cast before subtracting; otherwise a hidden row would
    // give a huge number instead of -1.
    const auto change = static_cast<long>(shown[i]) - static_cast<long>(shown[i - 1]);
    EXPECT_LE(std::abs(change), 1) << "frame " << i;
  }
  EXPECT_EQ(shown[7], 0u) << "all emptied after seven frames";
  EXPECT_EQ(shown.back(), 7u);
}

TEST_F(DailyReport, ANewBuildTakesTheListsOverFromARunningOne) {
  SetDay({BeginDay(), Termination(1, 1, "a"), Termination(2, 1, "b"), Termination(3, 1, "c"), Expense("e", 4)});
  Start();
  Frame();  // the day found
  Frame();  // a added
  Frame();  // b added
  ASSERT_EQ(RowTexts(view().TerminationsList).size(), 2u);
  // Started while the first build has shown a and b but not yet c or the expense. The new one must
  // clear those two rows, and the old one must add nothing more, or rows would appear twice.
  Start();
  FramesUntilIdle(owner);
  EXPECT_THAT(RowTexts(view().TerminationsList), ElementsAre("Butano | 1 | a", "P-11 | 1 | b", "P-35 | 1 | c"));
  EXPECT_THAT(RowTexts(view().ExpensesList), ElementsAre("e | 04,00 €"));
  EXPECT_EQ(view().DailyReportTotal->Text(), "-04,00 €");
}

TEST_F(DailyReport, ARefreshUnderARunningBuildStopsItAndKeepsItsRows) {
  SetDay({BeginDay(), Termination(1, 1, "a"), Termination(2, 1, "b"), Sale(1, 1, 16.5f)});
  Start();
  // The lists start empty, so the build waits after the emptying at once.
  Frame();  // the day found
  Frame();  // the first termination added: on resuming the build meets the refresh
  ASSERT_THAT(RowTexts(view().TerminationsList), ElementsAre("Butano | 1 | a"));
  // The values stay equal and only the records are new, which is enough to stop the build: b, the
  // sale and the totals are never written.
  RefillWithNewRecords();
  EXPECT_LE(FramesUntilIdle(owner), 1);
  EXPECT_THAT(RowTexts(view().TerminationsList), ElementsAre("Butano | 1 | a"));
  EXPECT_THAT(RowTexts(view().SalesList), IsEmpty());
  EXPECT_EQ(view().DailyReportSalesTotal->Text(), "00,00 €");

  // An emptied list stops it too; the next build shows the refreshed day.
  Start();
  // Stops partway through the next build, so that clearing the cache meets a task that is still
  // running.
  for (int i = 0; i < 3; ++i) Frame();  // emptying the row
  api.Activities.clear();
  FramesUntilIdle(owner);
  SetDay({BeginDay(), Termination(3, 2, "c"), Sale(1, 1, 16.5f)});
  Build();
  EXPECT_THAT(RowTexts(view().TerminationsList), ElementsAre("P-35 | 2 | c"));
  EXPECT_EQ(view().DailyReportSalesTotal->Text(), "16,50 €");
}

TEST_F(DailyReport, TheBuildStopsWithItsOwner) {
  SetDay({BeginDay(), Termination(1, 1), Termination(1, 1), Termination(1, 1)});
  Start();
  Frame();
  Frame();
  // One frame without an active owner is enough to end the task. Activating the owner again does
  // not resume it, so the list keeps the single row added in the second frame.
  owner->SetActive(false);
  Frame();
  owner->SetActive(true);
  EXPECT_FALSE(runtime.Tasks().HasTasks(owner));
  EXPECT_EQ(view().TerminationsList->ActiveRows().size(), 1u) << "rows written so far stay";
}

// ---- The close-day variant -------------------------------------------------

TEST_F(DailyReport, TheCloseDayBuildStartsAFrameLaterAndHandsOverTheTotalInCents) {
  SetDay({BeginDay(), Sale(1, 2, 16.5f), Expense("Gasoil", 20), Income("Portes", 1.25f)});
  // One frame of delay, none for hiding, three for the rows and three fixed ones make 7. The total
  // is 33,00 - 20,00 + 1,25 = 14,25 €, handed over as 1425.
  EXPECT_EQ(Build(/*closeDay=*/true), 1 + 0 + 3 + 3);
  EXPECT_EQ(view().DailyReportTotal->Text(), "14,25 €");
  EXPECT_EQ(owner->dailyTotal, 1425);
  EXPECT_TRUE(owner->dailyTotalCalculated);
  EXPECT_EQ(owner->saves, 0) << "nobody was waiting for the total";
}

TEST_F(DailyReport, AWaitingSaveRunsOnceTheTotalIsKnown) {
  SetDay({BeginDay(), Sale(1, 3, 16.5f)});
  // Stands for a save that was asked for before the total was known. The build takes the request,
  // and by then the total must be 3 x 16,50 = 4950 cents. The second build finds no request and
  // saves nothing.
  owner->forceDailyTotalCalculation = true;
  Build(true);
  EXPECT_EQ(owner->saves, 1);
  EXPECT_EQ(owner->totalAtSave, 4950);
  EXPECT_FALSE(owner->forceDailyTotalCalculation);
  Build(true);
  EXPECT_EQ(owner->saves, 1);
}

TEST_F(DailyReport, InEditModeTheCloseDayBuildLeavesEverythingAsItWas) {
  SetDay({BeginDay(), Termination(1, 1, "a"), Sale(1, 1, 16.5f)});
  Build(true);
  // Clears what the first build recorded, so that anything written by the next one would show. The
  // pending save and the different day are there for the same reason.
  owner->dailyTotal = 0;
  owner->dailyTotalCalculated = false;
  owner->forceDailyTotalCalculation = true;
  SetDay({BeginDay(), Expense("otro día", 99)});
  owner->editMode = true;
  // The one frame is the delay at the start; after it the build ends without touching the rows,
  // the labels or the owner.
  EXPECT_EQ(Build(true), 1);
  EXPECT_THAT(RowTexts(view().TerminationsList), ElementsAre("Butano | 1 | a"));
  EXPECT_THAT(RowTexts(view().ExpensesList), IsEmpty());
  EXPECT_EQ(view().DailyReportTotal->Text(), "16,50 €");
  EXPECT_EQ(owner->dailyTotal, 0);
  EXPECT_FALSE(owner->dailyTotalCalculated);
  EXPECT_EQ(owner->saves, 0);
}

TEST_F(DailyReport, DayTotalsInCentsRoundHalvesAwayFromZero) {
  // Through a whole build: 12.345 as a float is taken at 7 digits.
  SetDay({BeginDay(), Income("a", 12.345f)});
  Build(true);
  EXPECT_EQ(owner->dailyTotal, 1235);
  SetDay({BeginDay(), Expense("b", 0.005f)});
  Build(true);
  EXPECT_EQ(owner->dailyTotal, -1);

  // The last three amounts test the edges of 32 bits: 21474836.47 is exactly the largest value in
  // cents, one cent more stays at that value, and a far larger negative amount stops at the
  // smallest.
  struct Case {
    const char* amount;
    std::int32_t cents;
  } cases[] = {{"12.345", 1235},        {"-0.005", -1},        {"0.004", 0},          {"-12.345", -1235},
               {"450.50", 45050},       {"0", 0},              {"21474836.47", 2147483647},
               {"21474836.48", std::numeric_limits<std::int32_t>::max()},
               {"-99999999999.99", std::numeric_limits<std::int32_t>::min()}};
  for (const Case& c : cases) {
    EXPECT_EQ(DailyReportRules::ToCents(*Decimal::Parse(c.amount)), c.cents) << c.amount;
  }
}

}  // namespace
}  // namespace Velmora::Testing
