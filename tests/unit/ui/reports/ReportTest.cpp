// The day's activity and the history, frame by frame on the fakes.

#include <gmock/gmock.h>

#include "scene/Button.h"
#include "ui/reports/NavigatorPicker.h"
#include "ui/reports/ReportFixture.h"
#include "ui/shell/Style.h"

namespace Velmora::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using S = ZidodAzuvuzaAppSections;
using O = Operations;

// All three are relative to the fake clock's 2024-03-12 and share one hour, so only the day tells
// them apart.
constexpr const char* kToday = "2024-03-12 08:00:00";
constexpr const char* kYesterday = "2024-03-11 08:00:00";
constexpr const char* kTwoDaysAgo = "2024-03-10 08:00:00";

// Adds a measure of the list's position to the shared fixture, for checking whether the navigator
// takes up room.
class Report : public ReportFixture {
 protected:
  float ListTop() {
    // Taken relative to the body, so the result does not depend on where the form sits on the
    // screen.
    return report().ListArea->ComputedRect().Top() - Find("ReportForm/Body")->ComputedRect().Top();
  }
};

// The walk goes from the newest entry to the first begin-day, which is still included, so ids 7
// and 8 of the first case are left out. Meeting an end-day on the way does not stop it but turns
// the older rows into photo-only ones: in the third case 1 and 2 are editable, 3 and 4 are not,
// and 5 lies beyond the begin-day. Dates play no part, as the second case lists yesterday's sale.
TEST_F(Report, TheDayViewWalksTheCacheFromTheNewest) {
  struct Case {
    const char* what;
    std::vector<ActivityPtr> cache;  // newest first
    std::vector<int> ids;
    std::string modes;
  } cases[] = {
      {"incidences first, then the day, the begin-day last, nothing older",
       {Act(1, O::INCIDENCE), Act(2, O::INCIDENCE), Act(3, O::SALE), Act(4, O::INCIDENCE), Act(5, O::EXPENSE),
        Act(6, O::BEGIN_DAY), Act(7, O::END_DAY, kYesterday), Act(8, O::SALE, kYesterday)},
       {1, 2, 3, 4, 5, 6},
       "EEEEEE"},
      {"no begin-day and no end-day: everything",
       {Act(1, O::SALE), Act(2, O::INCIDENCE), Act(3, O::SALE, kYesterday)},
       {1, 2, 3},
       "EEE"},
      {"what comes after an end of day takes only a photo",
       {Act(1, O::SALE), Act(2, O::END_DAY), Act(3, O::SALE), Act(4, O::BEGIN_DAY), Act(5, O::SALE)},
       {1, 2, 3, 4},
       "EEPP"},
      {"nothing cached", {}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    api().Activities = c.cache;
    OpenDay();
    ASSERT_TRUE(Shown("ReportForm"));
    EXPECT_EQ(Text("ReportForm/TitleLabel"), "ACTIVIDAD");
    EXPECT_FALSE(Shown("ReportForm/Navigator"));
    EXPECT_FLOAT_EQ(ListTop(), 0) << "no room left for the navigator";
    EXPECT_EQ(Ids(), c.ids);
    EXPECT_EQ(Modes(), c.modes);
    // The empty notice shows exactly when there are no rows.
    EXPECT_EQ(Shown("ReportForm/EmptyLabel"), c.ids.empty());
  }
}

TEST_F(Report, ADayAlreadyClosedGoesBackToTheDashboardAtOnce) {
  // The day counts as closed when the newest entry that is not an incidence is an end-day. The
  // second cache puts two incidences before it, which must not make the day look open.
  const std::vector<std::vector<ActivityPtr>> closed = {
      {Act(1, O::END_DAY), Act(2, O::SALE), Act(3, O::BEGIN_DAY)},
      {Act(1, O::INCIDENCE), Act(2, O::INCIDENCE), Act(3, O::END_DAY), Act(4, O::BEGIN_DAY)},
  };
  for (const auto& cache : closed) {
    api().Activities = cache;
    // Each round starts from a settled dashboard, so the second cannot profit from where the first
    // ended.
    manager().ChangeSection(S::Dashboard, S::None);
    Run(3.0);
    manager().ChangeSection(S::Report, S::Report);
    // The report never shows, not even for a frame; the dashboard, hidden
    // by the switch, comes back once the screens' guard lets it.
    for (int frame = 0; frame < 240; ++frame) {
      Frame();
      ASSERT_FALSE(Shown("ReportForm")) << "frame " << frame;
    }
    EXPECT_TRUE(Shown("DashboardForm"));
    EXPECT_EQ(manager().GoBackToThisSection, S::Dashboard);
  }
}

// The newest begin-day or end-day decides where the history starts. A begin-day means a day in
// progress, and the list starts after it; an end-day is itself the first entry. The date is
// compared only after that. In the first case 1 and 2 are skipped, 3 to 5 match the 11th and 6 is
// a day too old. With neither kind in the cache nothing is listed, even when the date matches.
TEST_F(Report, TheHistoryHoldsOnlyWhatIsOlderThanTheDayInProgress) {
  struct Case {
    const char* what;
    std::vector<ActivityPtr> cache;
    std::string date;
    std::vector<int> ids;
  } cases[] = {
      {"yesterday, with today's day in progress",
       {Act(1, O::SALE, kToday), Act(2, O::BEGIN_DAY, kToday), Act(3, O::END_DAY, kYesterday),
        Act(4, O::SALE, kYesterday), Act(5, O::BEGIN_DAY, kYesterday), Act(6, O::SALE, kTwoDaysAgo)},
       "2024-03-11",
       {3, 4, 5}},
      {"today while the day is in progress: nothing of it",
       {Act(1, O::SALE, kToday), Act(2, O::BEGIN_DAY, kToday), Act(3, O::END_DAY, kYesterday)},
       "2024-03-12",
       {}},
      {"today once it is closed: the closed day with its end-day row",
       {Act(1, O::END_DAY, kToday), Act(2, O::SALE, kToday), Act(3, O::BEGIN_DAY, kToday),
        Act(4, O::END_DAY, kYesterday)},
       "2024-03-12",
       {1, 2, 3}},
      {"never what was registered after the latest end of day",
       {Act(1, O::INCIDENCE, kToday), Act(2, O::END_DAY, kToday), Act(3, O::SALE, kToday)},
       "2024-03-12",
       {2, 3}},
      {"no begin or end of day: nothing", {Act(1, O::SALE, kYesterday), Act(2, O::SALE, kYesterday)}, "2024-03-11", {}},
      {"a date without activities", {Act(1, O::END_DAY, kYesterday), Act(2, O::SALE, kYesterday)}, "2024-03-01", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    api().Activities = c.cache;
    // Setting the date before opening is enough, because the history keeps a date that was already
    // chosen.
    api().DateFilter = *ParseDate(c.date, DateFormat::IsoDate);
    OpenHistory();
    EXPECT_EQ(Text("ReportForm/TitleLabel"), "HISTORICO");
    EXPECT_TRUE(Shown("ReportForm/Navigator"));
    // The counterpart of the day view's zero: the list starts below the navigator and one gap.
    EXPECT_FLOAT_EQ(ListTop(), ReportUI::kNavigatorHeight + Style::kGap);
    EXPECT_EQ(Ids(), c.ids);
    EXPECT_EQ(Modes(), std::string(c.ids.size(), 'P')) << "every history row only takes a photo";
    EXPECT_EQ(Shown("ReportForm/EmptyLabel"), c.ids.empty());
  }
}

TEST_F(Report, TheHistoryOpensOnYesterdayAndKeepsTheDateForTheRun) {
  // The times within a day differ on purpose, so a row matches by its calendar day and not by its
  // exact time.
  api().Activities = {Act(1, O::SALE, kToday), Act(2, O::BEGIN_DAY, kToday), Act(3, O::END_DAY, "2024-03-11 19:00:00"),
                      Act(4, O::SALE, "2024-03-11 10:00:00"), Act(5, O::BEGIN_DAY, kYesterday),
                      Act(6, O::END_DAY, "2024-03-10 19:00:00"), Act(7, O::BEGIN_DAY, kTwoDaysAgo)};
  // Counted after start-up, so the check at the end covers the list screens alone.
  const std::size_t sent = http.SentCount();
  OpenHistory();
  EXPECT_EQ(Text("ReportForm/NavDayLabel"), "11");
  EXPECT_EQ(Text("ReportForm/NavMonthLabel"), "Marzo");
  EXPECT_EQ(Text("ReportForm/NavYearLabel"), "2024");
  EXPECT_THAT(Ids(), ElementsAre(3, 4, 5));

  // No Run follows the tap: the navigator changes the date, the labels and the rows within the
  // click itself.
  ASSERT_TRUE(Tap("ReportForm/NavigatorPrevBtn"));
  EXPECT_EQ(Filter(), "2024-03-10");
  EXPECT_EQ(Text("ReportForm/NavDayLabel"), "10");
  EXPECT_THAT(Ids(), ElementsAre(6, 7));

  // Left and opened again: the date chosen stays.
  ASSERT_TRUE(Tap("ReportForm/BackBtn"));
  Run(2.0);
  EXPECT_TRUE(Shown("DashboardForm"));
  OpenHistory();
  EXPECT_EQ(Filter(), "2024-03-10");
  EXPECT_THAT(Ids(), ElementsAre(6, 7));
  ASSERT_TRUE(Tap("ReportForm/NavigatorNextBtn"));
  // Two steps lead from the 10th over the 11th to the 12th.
  ASSERT_TRUE(Tap("ReportForm/NavigatorNextBtn"));
  EXPECT_EQ(Filter(), "2024-03-12");
  EXPECT_THAT(Ids(), IsEmpty()) << "today's day is still in progress";
  EXPECT_EQ(http.SentCount(), sent) << "the lists come from the cache, never from the server";
}

TEST_F(Report, RowsAreMadeOnceAndTheListStartsAtItsTop) {
  api().Activities = {Act(1, O::SALE), Act(2, O::SALE), Act(3, O::SALE), Act(4, O::SALE), Act(5, O::BEGIN_DAY)};
  OpenDay();
  // ChildCount includes hidden rows, so it shows how many were ever made, while Ids sees the
  // active ones only.
  ASSERT_EQ(report().grid->ChildCount(), 5u);
  // Scrolls away from the top first, where 1 is the top and 0 the bottom; otherwise the check
  // below could pass without any reset.
  report().ActivitiesSR->SetVerticalPosition(0.2f);
  for (int again = 0; again < 3; ++again) {
    manager().ChangeSection(S::Report, S::Report);
    Run(2.0);
  }
  EXPECT_EQ(report().grid->ChildCount(), 5u) << "the hidden rows are taken again";
  EXPECT_FLOAT_EQ(report().ActivitiesSR->VerticalPosition(), 1);

  api().Activities = {Act(9, O::SALE), Act(10, O::BEGIN_DAY)};
  OpenDay();
  EXPECT_THAT(Ids(), ElementsAre(9, 10));
  // Two rows are in use and three stay hidden for later, none being destroyed.
  EXPECT_EQ(report().grid->ChildCount(), 5u);
  EXPECT_EQ(report().grid->Child(0)->Name(), "ActivityItem0");

  // Another history date starts at its top too.
  api().Activities = {Act(1, O::END_DAY, kYesterday), Act(2, O::SALE, kYesterday), Act(3, O::SALE, kTwoDaysAgo)};
  OpenHistory();
  // Here the list is only refilled and the screen is not opened again, so the reset has to come
  // with the change of date.
  report().ActivitiesSR->SetVerticalPosition(0);
  ASSERT_TRUE(Tap("ReportForm/NavigatorPrevBtn"));
  EXPECT_FLOAT_EQ(report().ActivitiesSR->VerticalPosition(), 1);
  EXPECT_THAT(Ids(), ElementsAre(3));
}

// ---- The pickers -------------------------------------------------------------

class Pickers : public Report {
 protected:
  // The end-day comes first, so everything after it belongs to the history. The remaining dates
  // are out of order, which shows that the filter looks at each entry and does not stop at the
  // first other date.
  void SetUp() override {
    Report::SetUp();
    api().Activities = {Act(1, O::END_DAY, "2024-02-29 19:00:00"), Act(2, O::SALE, "2024-02-29 10:00:00"),
                        Act(3, O::SALE, "2023-02-28 10:00:00"), Act(4, O::SALE, "2024-04-30 10:00:00")};
  }
  // The date is written to the client first and then read by the history as it opens. ParseDate's
  // result is dereferenced unchecked, so the text must be a valid yyyy-MM-dd date.
  void From(const std::string& date) {
    api().DateFilter = *ParseDate(date, DateFormat::IsoDate);
    OpenHistory();
  }
  NavigatorPicker* Picker(const std::string& name) { return Find<NavigatorPicker>("ReportForm/" + name); }
  // The entries that show no marker, by their labels.
  std::vector<std::string> Selected(const std::string& name) {
    std::vector<std::string> texts;
    NavigatorPicker* picker = Picker(name);
    for (int i = 0; i < picker->EntryCount(); ++i) {
      if (!picker->Marked(i)) texts.push_back(picker->EntryText(i));
    }
    return texts;
  }
  // Opens a picker with its navigator button, taps an entry and accepts.
  void Pick(const std::string& button, const std::string& panel, const std::string& entry) {
    ASSERT_TRUE(Tap("ReportForm/" + button));
    ASSERT_TRUE(Shown("ReportForm/" + panel));
    ASSERT_TRUE(Shown("ReportForm/NavigatorBG"));
    ASSERT_TRUE(Tap("ReportForm/" + panel + "/" + entry)) << entry;
    ASSERT_TRUE(Tap("ReportForm/" + panel + "/NavigatorUpdateBtn"));
    EXPECT_FALSE(Shown("ReportForm/" + panel));
    EXPECT_FALSE(Shown("ReportForm/NavigatorBG"));
  }
};

TEST_F(Pickers, TheEntriesAreTheDaysTheMonthsInSpanishAndSevenYears) {
  // The 11th of March 2024 gives three different positions: day index 10, month index 2 and year
  // index 5.
  From("2024-03-11");
  EXPECT_EQ(Picker("NavigatorDayPanel")->EntryCount(), 31);
  std::vector<std::string> months;
  for (int i = 0; i < 12; ++i) months.push_back(Picker("NavigatorMonthPanel")->EntryText(i));
  EXPECT_THAT(months, ElementsAre("Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto",
                                  "Septiembre", "Octubre", "Noviembre", "Diciembre"));
  std::vector<std::string> years;
  // The years run upwards from 2019, so index 4 is 2023; the other tests rely on this.
  for (int i = 0; i < Picker("NavigatorYearPanel")->EntryCount(); ++i) {
    years.push_back(Picker("NavigatorYearPanel")->EntryText(i));
  }
  EXPECT_THAT(years, ElementsAre("2019", "2020", "2021", "2022", "2023", "2024", "2025"));
  // Each picker marks every entry but the date's.
  EXPECT_THAT(Selected("NavigatorDayPanel"), ElementsAre("11"));
  EXPECT_THAT(Selected("NavigatorMonthPanel"), ElementsAre("Marzo"));
  EXPECT_THAT(Selected("NavigatorYearPanel"), ElementsAre("2024"));
  // The entry's first child is its marker, the second its label.
  Scene::Node* entry = Find("ReportForm/NavigatorDayPanel/NavigatorChangeDayBtn10");
  ASSERT_NE(entry, nullptr);
  EXPECT_FALSE(entry->Child(0)->ActiveSelf());
  EXPECT_EQ(Find<Scene::Label>("ReportForm/NavigatorDayPanel/NavigatorChangeDayBtn10/Text")->Text(), "11");
  EXPECT_TRUE(Find("ReportForm/NavigatorDayPanel/NavigatorChangeDayBtn11")->Child(0)->ActiveSelf());
}

// A day too large for the resulting month becomes that month's last day, whichever picker caused
// it. The day panel keeps all 31 entries in shorter months, so the 31st can be tapped in April and
// gives the 30th. January 30 with February picked gives the 29th in 2024 but the 28th in 2023, and
// February 29 moved to 2023 gives the 28th. July has 31 days, so May 31 keeps its day.
TEST_F(Pickers, APickedDateOutsideTheMonthIsBroughtBackIntoIt) {
  struct Case {
    const char* from;
    const char* button;
    const char* panel;
    const char* entry;
    const char* to;
    std::vector<int> ids;
  } cases[] = {
      {"2024-04-10", "NavigatorDayBtn", "NavigatorDayPanel", "NavigatorChangeDayBtn30", "2024-04-30", {4}},
      {"2024-01-30", "NavigatorMonthBtn", "NavigatorMonthPanel", "NavigatorChangeMonthBtn1", "2024-02-29", {1, 2}},
      {"2024-02-10", "NavigatorDayBtn", "NavigatorDayPanel", "NavigatorChangeDayBtn29", "2024-02-29", {1, 2}},
      {"2023-01-30", "NavigatorMonthBtn", "NavigatorMonthPanel", "NavigatorChangeMonthBtn1", "2023-02-28", {3}},
      {"2024-02-29", "NavigatorYearBtn", "NavigatorYearPanel", "NavigatorChangeYearBtn4", "2023-02-28", {3}},
      {"2024-05-31", "NavigatorMonthBtn", "NavigatorMonthPanel", "NavigatorChangeMonthBtn5", "2024-06-30", {}},
      {"2024-05-31", "NavigatorMonthBtn", "NavigatorMonthPanel", "NavigatorChangeMonthBtn6", "2024-07-31", {}},
      {"2024-03-31", "NavigatorMonthBtn", "NavigatorMonthPanel", "NavigatorChangeMonthBtn10", "2024-11-30", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " " + c.entry);
    From(c.from);
    Pick(c.button, c.panel, c.entry);
    EXPECT_EQ(Filter(), c.to);
    // Neither part can be negative, so a sum of zero means both are zero.
    EXPECT_EQ(api().DateFilter.Hour() + api().DateFilter.Minute(), 0) << "the date at 00:00";
    EXPECT_EQ(Ids(), c.ids);
    // Parsed back to compare numbers, because the day label has no leading zero.
    const DateTime to = *ParseDate(c.to, DateFormat::IsoDate);
    EXPECT_EQ(Text("ReportForm/NavDayLabel"), std::to_string(to.Day()));
    EXPECT_EQ(Text("ReportForm/NavYearLabel"), std::to_string(to.Year()));
  }
}

TEST_F(Pickers, AChoiceNotAcceptedIsDropped) {
  From("2024-03-11");
  // Both ways out are tried, the close button and the background. The second round also shows that
  // the panel can be opened again after a dropped choice.
  for (const char* close : {"NavigatorDayPanel/NavigatorCloseBtn", "NavigatorBG"}) {
    SCOPED_TRACE(close);
    ASSERT_TRUE(Tap("ReportForm/NavigatorDayBtn"));
    ASSERT_TRUE(Tap("ReportForm/NavigatorDayPanel/NavigatorChangeDayBtn4"));
    // The tap moves the selection inside the panel at once, while the filter waits for the update
    // button.
    EXPECT_THAT(Selected("NavigatorDayPanel"), ElementsAre("5"));
    ASSERT_TRUE(Tap(std::string("ReportForm/") + close));
    EXPECT_FALSE(Shown("ReportForm/NavigatorDayPanel"));
    EXPECT_FALSE(Shown("ReportForm/NavigatorBG"));
    EXPECT_EQ(Filter(), "2024-03-11");
  }
  // The month accepted later comes with the day of the date, not the one left.
  Pick("NavigatorMonthBtn", "NavigatorMonthPanel", "NavigatorChangeMonthBtn4");
  // A leftover 5 from the dropped choice would give 2024-05-05 here.
  EXPECT_EQ(Filter(), "2024-05-11");
  EXPECT_EQ(Text("ReportForm/NavMonthLabel"), "Mayo");
}

TEST_F(Pickers, StepsCrossTheYearAndAYearNotOfferedIsKept) {
  From("2024-12-31");
  // One step changes day, month and year together, and all three pickers have to follow.
  ASSERT_TRUE(Tap("ReportForm/NavigatorNextBtn"));
  EXPECT_EQ(Filter(), "2025-01-01");
  EXPECT_EQ(Text("ReportForm/NavMonthLabel"), "Enero");
  EXPECT_EQ(Text("ReportForm/NavYearLabel"), "2025");
  EXPECT_THAT(Selected("NavigatorYearPanel"), ElementsAre("2025"));
  EXPECT_THAT(Selected("NavigatorMonthPanel"), ElementsAre("Enero"));
  EXPECT_THAT(Selected("NavigatorDayPanel"), ElementsAre("1"));

  // Past the last year offered no entry is selected, and accepting keeps it.
  for (int i = 0; i < 366; ++i) report().NavigatorNext();
  EXPECT_EQ(Filter(), "2026-01-02");
  EXPECT_THAT(Selected("NavigatorYearPanel"), IsEmpty());
  Pick("NavigatorMonthBtn", "NavigatorMonthPanel", "NavigatorChangeMonthBtn2");
  // Accepting a month leaves the year at 2026, although the year panel has no entry for it.
  EXPECT_EQ(Filter(), "2026-03-02");
  ASSERT_TRUE(Tap("ReportForm/NavigatorYearBtn"));
  EXPECT_THAT(Selected("NavigatorYearPanel"), IsEmpty());
  // Accepted with nothing selected, so the panel must fall back to the date's own year and not to
  // some first entry.
  ASSERT_TRUE(Tap("ReportForm/NavigatorYearPanel/NavigatorUpdateBtn"));
  EXPECT_EQ(Filter(), "2026-03-02");

  // Picking an offered year brings the date back among them.
  Pick("NavigatorYearBtn", "NavigatorYearPanel", "NavigatorChangeYearBtn0");
  // Only the year changes; the day and month chosen before are carried over.
  EXPECT_EQ(Filter(), "2019-03-02");
}

}  // namespace
}  // namespace Velmora::Testing
