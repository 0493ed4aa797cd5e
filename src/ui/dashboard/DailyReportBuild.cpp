#include "ui/dashboard/DailyReportBuild.h"

#include <array>

#include "api/VelmoraApi.h"
#include "core/Money.h"
#include "model/Enumerations.h"
#include "scene/Runtime.h"
#include "ui/dashboard/DailyReportOwner.h"
#include "ui/dashboard/DailyReportRules.h"
#include "ui/dashboard/DailyReportView.h"
#include "ui/dashboard/DailyTotalOwner.h"

namespace Velmora {
namespace {

using Models::Activity;
using Rules = DailyReportRules;

// The record keeps its operation as a plain integer, so the enum value is cast to compare them.
bool Is(const Activity& activity, Operations operation) {
  return activity.operation == static_cast<int>(operation);
}

// What one build knows between its frames.
struct BuildRun {
  DailyReportView& view;
  VelmoraApi& api;
  std::uint64_t build;
  Rules::DaySpan span;
  // The day's records as found (positions 0 to begindayIdx).
  Rules::ActivityList day;
  Rules::Totals totals;
  // Once set it is not cleared. The helper tasks return no result, so this is how they tell Run to
  // end.
  bool stopped = false;

  // Checked after every wait: a newer build owns the lists now.
  bool GoOn() {
    if (!view.Holds(build)) stopped = true;
    return !stopped;
  }
  // The cached list still holds the record found at `position`; a refresh
  // replaces every record, so the first position visited after it fails.
  bool StillListed(int position) {
    const auto& live = api.Activities;
    if (static_cast<std::size_t>(position) >= live.size() || live[position] != day[position]) stopped = true;
    return !stopped;
  }

  // A sale without payment, a termination or a faulty return, in its list.
  using AddPlaceRow = void (DailyReportView::*)(const std::string&, std::int64_t, const std::string&);
  Scene::VerticalList* Add(AddPlaceRow add, Scene::VerticalList* list, const Activity& activity) {
    const Rules::PlaceRow row = Rules::PlaceRowOf(activity, api);
    (view.*add)(row.product, row.quantity, row.place);
    return list;
  }

  // Adds the row an activity of `kind` gives and returns its list.
  Scene::VerticalList* AddRow(Operations kind, const Activity& activity) {
    switch (kind) {
      case Operations::TERMINATION: return Add(&DailyReportView::AddTermination, view.TerminationsList, activity);
      case Operations::FAULTY_DEVOLUTION: return Add(&DailyReportView::AddFaulty, view.FaultyList, activity);
      case Operations::SALE_NO_PAYMENT:
        return Add(&DailyReportView::AddSaleWithoutPayment, view.SalesWithoutPaymentList, activity);
      case Operations::EXPENSE: {
        const Rules::ConceptRow row = Rules::ConceptRowOf(activity);
        view.AddExpense(row.concept_, row.total);
        totals.AddExpense(row.total);
        return view.ExpensesList;
      }
      case Operations::INCOME: {
        const Rules::ConceptRow row = Rules::ConceptRowOf(activity);
        view.AddIncome(row.concept_, row.total);
        totals.AddIncome(row.total);
        return view.IncomesList;
      }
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
  Rules::SalesGroups groups;
  for (int position = run.span.begindayIdx - 1; position >= 0; --position) {
    if (!run.StillListed(position)) co_return;
    const Activity* activity = run.day[position].get();
    if (activity == nullptr || !Is(*activity, Operations::SALE)) continue;
    groups.Add(activity->product, activity->price, activity->units);
  }
  for (const Rules::SalesGroup& group : groups.Groups()) {
    const Rules::SaleRow row = Rules::SaleRowOf(group, run.api);
    run.view.AddSale(row.product, row.quantity, row.price, row.total);
    run.totals.AddSale(row.total);
    co_await NextFrame{};
    if (!run.GoOn()) co_return;
    run.view.SalesList->RefreshLayout();
  }
  run.view.DailyReportSalesTotal->SetText(FormatMoney(run.totals.Sales()));
}

}  // namespace

Task DailyReportBuild::Create(DailyReportOwner& owner) { return Run(owner, nullptr); }

// The same screen is passed twice: once for its report view, once to receive the day total.
Task DailyReportBuild::CreateForDayClose(DailyTotalOwner& owner) { return Run(owner, &owner); }

Task DailyReportBuild::Run(DailyReportOwner& owner, DailyTotalOwner* closing) {
  DailyReportView& view = owner.ReportView();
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
  BuildRun run{view, *api, build, {}, {}, {}};

  co_await Empty(run);
  if (run.stopped) co_return;

  run.span = Rules::FindDay(api->Activities);
  run.day.assign(api->Activities.begin(), api->Activities.begin() + (run.span.begindayIdx + 1));
  view.BeginDate->SetText("-");
  view.EndDate->SetText("-");
  co_await NextFrame{};
  if (!run.GoOn()) co_return;

  view.DailyReportRoot->RefreshLayout();
  const auto dayRecord = [&run](int position) {
    return position >= 0 ? run.day[position].get() : nullptr;
  };
  view.BeginDate->SetText(Rules::DateText(dayRecord(run.span.begindayIdx)));
  view.EndDate->SetText(Rules::DateText(dayRecord(run.span.enddayIdx)));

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
  view.DailyReportExpensesTotal->SetText(FormatMoney(run.totals.Expenses()));
  co_await ReportEach(run, Operations::INCOME);
  if (run.stopped) co_return;
  view.DailyReportIncomesTotal->SetText(FormatMoney(run.totals.Incomes()));
  const Decimal dayTotal = run.totals.Day();
  view.DailyReportTotal->SetText(FormatMoney(dayTotal));
  if (closing != nullptr) closing->SetDailyTotal(Rules::ToCents(dayTotal));
  co_await NextFrame{};
  if (!run.GoOn()) co_return;

  view.DailyReportRoot->RefreshLayout();
  if (closing != nullptr && closing->TakeForcedDailyTotalCalculation()) closing->SaveBtnClick();
}

}  // namespace Velmora
