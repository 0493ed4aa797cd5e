/*
 * Builds the daily report across many frames inside one coroutine. Run takes over the view, hides
 * the old rows, finds the working day in the cached activities and copies it, then lets ReportEach
 * and ReportSales add rows while BuildRun carries the running totals. After each wait the build
 * asks whether it still holds the view, and while walking the day it compares its copy with the
 * live cache. A failed check sets one flag that the helpers return on and Run tests before its
 * next phase, so the day total comes only after all six kinds are done.
 */
#include "ui/dashboard/DailyReportBuild.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

#include "api/VelmoraApi.h"
#include "core/Money.h"
#include "core/Text.h"
#include "model/Enumerations.h"
#include "scene/Runtime.h"
#include "ui/dashboard/DailyReportOwner.h"
#include "ui/dashboard/DailyReportView.h"
#include "ui/dashboard/DailyTotalOwner.h"

namespace Velmora {
namespace {

using Models::Activity;

constexpr std::size_t kDateLength = 16;

// The record keeps its operation as a plain integer, so the enum value is cast to compare them.
bool Is(const Activity& activity, Operations operation) {
  return activity.operation == static_cast<int>(operation);
}

// When the addition gives no value, the running sum stays as it was and the new amount is left
// out.
Decimal Sum(const Decimal& a, const Decimal& b) { return a.TryAdd(b).value_or(a); }

// What one build knows between its frames.
struct BuildRun {
  DailyReportView& view;
  VelmoraApi& api;
  std::uint64_t build;
  DailyReportBuild::DaySpan span;
  // The day's records as found (positions 0 to begindayIdx).
  DailyReportBuild::ActivityList day;
  Decimal totalSales;
  Decimal totalExpenses;
  Decimal totalIncomes;
  // Once set it is not cleared. The helper tasks return no result, so this is how they tell Run to
  // end.
  bool stopped = false;

  // Checked after every wait: a newer build owns the lists now.
  bool GoOn() {
    // The number differs after TakeOver as well as after StopBuilds, so both end this build.
    if (!view.Holds(build)) stopped = true;
    return !stopped;
  }
  // The cached list still holds the record found at `position`; a refresh
  // replaces every record, so the first position visited after it fails.
  bool StillListed(int position) {
    const auto& live = api.Activities;
    // The size is tested first because a refreshed list may be shorter than the day. Records are
    // compared by pointer, and the copy in `day` keeps the old ones alive, so a new record can't
    // reuse an old address.
    if (static_cast<std::size_t>(position) >= live.size() || live[position] != day[position]) stopped = true;
    return !stopped;
  }
  std::string ProductName(const Activity& activity) const { return api.GetProductName(activity.product); }

  // Adds the row an activity of `kind` gives and returns its list.
  Scene::VerticalList* AddRow(Operations kind, const Activity& activity) {
    switch (kind) {
      case Operations::TERMINATION:
        view.AddTermination(ProductName(activity), activity.units, activity.payload);
        return view.TerminationsList;
      case Operations::FAULTY_DEVOLUTION:
        view.AddFaulty(ProductName(activity), activity.units, activity.payload);
        return view.FaultyList;
      case Operations::SALE_NO_PAYMENT:
        view.AddSaleWithoutPayment(ProductName(activity), activity.units, activity.payload);
        return view.SalesWithoutPaymentList;
      case Operations::EXPENSE: {
        const Decimal amount = DailyReportBuild::Amount(activity.total);
        view.AddExpense(activity.payload, amount);
        // The sum takes the same decimal that was given to the row, so rows and total start from
        // equal amounts.
        totalExpenses = Sum(totalExpenses, amount);
        return view.ExpensesList;
      }
      case Operations::INCOME: {
        const Decimal amount = DailyReportBuild::Amount(activity.total);
        view.AddIncome(activity.payload, amount);
        totalIncomes = Sum(totalIncomes, amount);
        return view.IncomesList;
      }
      // SALE has no case here because ReportSales groups those records first. ReportEach uses the
      // returned list without a test, so call it only with the five kinds above.
      default: return nullptr;
    }
  }
};

// Hides every row of the six lists, one per frame, then waits once more.
Task Empty(BuildRun& run) {
  const std::array<Scene::VerticalList*, 6> lists = run.view.Lists();
  for (Scene::VerticalList* list : lists) {
    for (std::size_t i = 0; i < list->ChildCount(); ++i) {
      // Rows are hidden, not removed, so the next rows can reuse them. Each child costs a frame,
      // even one that is already hidden.
      list->Child(i)->SetActive(false);
      co_await NextFrame{};
      if (!run.GoOn()) co_return;
    }
  }
  co_await NextFrame{};
  run.GoOn();
}

// One row per activity of `kind` in the day, oldest first, one per frame.
Task ReportEach(BuildRun& run, Operations kind) {
  // The list is newest first, so counting down gives oldest first. The begin-day record itself is
  // skipped: with it at 4, positions 3 to 0 are visited, and with -1 the loop doesn't run.
  for (int position = run.span.begindayIdx - 1; position >= 0; --position) {
    if (!run.StillListed(position)) co_return;
    const Activity* activity = run.day[position].get();
    // Records of other kinds are passed over without a wait, so only added rows cost a frame.
    if (activity == nullptr || !Is(*activity, kind)) continue;
    Scene::VerticalList* list = run.AddRow(kind, *activity);
    co_await NextFrame{};
    if (!run.GoOn()) co_return;
    list->RefreshLayout();
  }
}

// The sales, grouped in one frame, then one row per group and frame.
Task ReportSales(BuildRun& run) {
  DailyReportBuild::SalesGroups groups;
  for (int position = run.span.begindayIdx - 1; position >= 0; --position) {
    if (!run.StillListed(position)) co_return;
    const Activity* activity = run.day[position].get();
    if (activity == nullptr || !Is(*activity, Operations::SALE)) continue;
    // Two sales of product 7 at 2.50, with 3 and 2 units, become one group of 5; a third sale at
    // 3.00 starts a second group.
    groups.Add(activity->product, activity->price, activity->units);
  }
  // The groups now hold what the rows need, so only the hold on the view is checked here; a cache
  // refresh is noticed by the next ReportEach that visits a position.
  for (const DailyReportBuild::SalesGroup& group : groups.Groups()) {
    // For 5 units at 2.50 this gives 12.50; a product that can't be computed counts as zero.
    const Decimal total = Decimal::FromInteger(group.units).TryMultiply(group.price).value_or(Decimal());
    run.view.AddSale(run.api.GetProductName(group.product), group.units, group.price, total);
    run.totalSales = Sum(run.totalSales, total);
    co_await NextFrame{};
    if (!run.GoOn()) co_return;
    run.view.SalesList->RefreshLayout();
  }
  run.view.DailyReportSalesTotal->SetText(FormatMoney(run.totalSales));
}

}  // namespace

Task DailyReportBuild::Create(DailyReportOwner& owner) { return Run(owner, nullptr); }

// The same screen is passed twice: once for its report view, once to receive the day total.
Task DailyReportBuild::CreateForDayClose(DailyTotalOwner& owner) { return Run(owner, &owner); }

Task DailyReportBuild::Run(DailyReportOwner& owner, DailyTotalOwner* closing) {
  DailyReportView& view = owner.ReportView();
  // Taken before any wait, so an older build loses the lists at once, even when edit mode then
  // ends this one.
  const std::uint64_t build = view.TakeOver();
  if (closing != nullptr) {
    // A closing opened for editing keeps the report it has.
    const bool editMode = closing->ReportEditMode();
    co_await NextFrame{};
    if (editMode || !view.Holds(build)) co_return;
  }
  Scene::Runtime* runtime = view.DailyReportRoot->GetRuntime();
  VelmoraApi* api = runtime != nullptr ? runtime->Get<VelmoraApi>() : nullptr;
  if (api == nullptr) co_return;
  // The empty braces fill the span, the day and the three totals; `stopped` keeps its default.
  BuildRun run{view, *api, build, {}, {}, {}, {}, {}};

  co_await Empty(run);
  if (run.stopped) co_return;

  run.span = FindDay(api->Activities);
  // Shared pointers are copied because the cache may be refilled between frames. Without a
  // begin-day the index is -1, the range is empty and the later phases add no rows.
  run.day.assign(api->Activities.begin(), api->Activities.begin() + (run.span.begindayIdx + 1));
  view.BeginDate->SetText("-");
  view.EndDate->SetText("-");
  co_await NextFrame{};
  if (!run.GoOn()) co_return;

  view.DailyReportRoot->RefreshLayout();
  // The end-day lies at a smaller position than the begin-day, so both are inside the copy; -1
  // gives null, which DateText shows as a dash.
  const auto dayRecord = [&run](int position) {
    return position >= 0 ? run.day[position].get() : nullptr;
  };
  view.BeginDate->SetText(DateText(dayRecord(run.span.begindayIdx)));
  view.EndDate->SetText(DateText(dayRecord(run.span.enddayIdx)));

  co_await ReportEach(run, Operations::TERMINATION);
  if (run.stopped) co_return;
  co_await ReportEach(run, Operations::FAULTY_DEVOLUTION);
  if (run.stopped) co_return;
  co_await ReportEach(run, Operations::SALE_NO_PAYMENT);
  if (run.stopped) co_return;
  co_await ReportSales(run);
  if (run.stopped) co_return;
  co_await ReportEach(run, Operations::EXPENSE);
  if (run.stopped) co_return;
  view.DailyReportExpensesTotal->SetText(FormatMoney(run.totalExpenses));
  co_await ReportEach(run, Operations::INCOME);
  if (run.stopped) co_return;
  view.DailyReportIncomesTotal->SetText(FormatMoney(run.totalIncomes));
  // Sales of 100, other incomes of 20 and expenses of 30 give 90. Terminations, faulty returns and
  // sales without payment don't enter the total.
  const Decimal dayTotal = Sum(run.totalSales, run.totalIncomes).TrySubtract(run.totalExpenses).value_or(Decimal());
  view.DailyReportTotal->SetText(FormatMoney(dayTotal));
  if (closing != nullptr) closing->SetDailyTotal(ToCents(dayTotal));
  co_await NextFrame{};
  if (!run.GoOn()) co_return;

  view.DailyReportRoot->RefreshLayout();
  // The save comes after SetDailyTotal, so the screen already has the total when it runs.
  if (closing != nullptr && closing->TakeForcedDailyTotalCalculation()) closing->SaveBtnClick();
}

// ---- Rules -------------------------------------------------------------------

DailyReportBuild::DaySpan DailyReportBuild::FindDay(const ActivityList& activities) {
  // With an end-day at 0, another at 2 and a begin-day at 5, the result is {5, 2}; the scan stops
  // there, so older days are not read.
  int endday = -1;
  for (std::size_t i = 0; i < activities.size(); ++i) {
    const Activity* activity = activities[i].get();
    if (activity == nullptr) continue;
    if (Is(*activity, Operations::BEGIN_DAY)) return {static_cast<int>(i), endday};
    // The one nearest to the begin-day wins: it is met last.
    if (Is(*activity, Operations::END_DAY)) endday = static_cast<int>(i);
  }
  // An end-day met without a begin-day is dropped here.
  return {};
}

void DailyReportBuild::SalesGroups::Add(int product, float price, std::int64_t units) {
  // The product fills the high 32 bits and the price's bit pattern the low 32, so two keys are
  // equal only when both match exactly.
  const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(product)) << 32) |
                            std::bit_cast<std::uint32_t>(price);
  auto seen = _seen.find(key);
  if (seen == _seen.end()) {
    const Decimal amount = Amount(price);
    // The size is the position the new group will get. If the pair is already known, nothing is
    // inserted and `slot` leads to the older group. Positions stay valid when the vector grows,
    // which pointers would not.
    const auto [slot, added] = _index.try_emplace({product, amount}, _groups.size());
    // Units start at zero because the addition at the end counts this sale too.
    if (added) _groups.push_back({product, amount, 0});
    seen = _seen.emplace(key, slot->second).first;
  }
  _groups[seen->second].units += units;
}

// A float that can't be converted counts as zero.
Decimal DailyReportBuild::Amount(float value) { return Decimal::FromFloat(value).value_or(Decimal()); }

std::int32_t DailyReportBuild::ToCents(const Decimal& amount) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  // Used when the amount is too large to compute: the limit on the side of its sign.
  const std::int64_t outOfRange = amount.IsNegative() ? kMin : kMax;
  const auto cents = amount.TryMultiply(Decimal::FromInteger(100));
  // 12.345 becomes 1234.5 and then 1235; -12.345 becomes -1235.
  const std::int64_t whole = cents ? cents->ToInteger(Rounding::HalfAwayFromZero).value_or(outOfRange) : outOfRange;
  return static_cast<std::int32_t>(std::clamp(whole, kMin, kMax));
}

std::string DailyReportBuild::DateText(const Activity* activity) {
  if (activity == nullptr) return "-";
  const std::string& date = activity->activityDate;
  // A text of 19 characters loses its last three; one of 16 or fewer is returned whole, and an
  // empty one stays empty.
  return Text::Length(date) > kDateLength ? Text::Left(date, kDateLength) : date;
}

}  // namespace Velmora
