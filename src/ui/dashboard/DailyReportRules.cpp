/*
 * Turns the list of activities, newest first, into what the daily report shows. FindDay marks
 * where the latest day begins and ends; Collect then walks from the begin-day towards the newest
 * activity, making place and concept rows at once and gathering sales in SalesGroups. Sales rows
 * are made only after the walk, when each group has all its units. The section totals are fed from
 * the rows' own amounts.
 */
#include "ui/dashboard/DailyReportRules.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "api/VelmoraApi.h"
#include "core/Text.h"
#include "model/Enumerations.h"

namespace Velmora {
namespace {

using Models::Activity;

constexpr std::size_t kDateLength = 16;

bool Is(const Activity& activity, Operations operation) {
  return activity.operation == static_cast<int>(operation);
}

}  // namespace

// Index 0 is the newest activity, so the first begin-day met is the latest one. With an end-day at
// 0, sales at 1 and 2 and the begin-day at 3, the result is {3, 0}. An end-day met without a
// begin-day is dropped: both stay -1.
DailyReportRules::DaySpan DailyReportRules::FindDay(const ActivityList& activities) {
  int endday = -1;
  for (std::size_t i = 0; i < activities.size(); ++i) {
    const Activity* activity = activities[i].get();
    if (activity == nullptr) continue;
    if (Is(*activity, Operations::BEGIN_DAY)) return {static_cast<int>(i), endday};
    // The one nearest to the begin-day wins: it is met last.
    if (Is(*activity, Operations::END_DAY)) endday = static_cast<int>(i);
  }
  return {};
}

void DailyReportRules::SalesGroups::Add(int product, float price, std::int64_t units) {
  // The product takes the upper 32 bits and the price's exact bits the lower, so two different
  // pairs cannot share a key.
  const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(product)) << 32) |
                            std::bit_cast<std::uint32_t>(price);
  auto seen = _seen.find(key);
  if (seen == _seen.end()) {
    const Decimal amount = Amount(price);
    // The size is read before the push, so it is the position the new group will take. Positions
    // stay right when _groups grows, where pointers would not.
    const auto [slot, added] = _index.try_emplace({product, amount}, _groups.size());
    if (added) _groups.push_back({product, amount, 0});
    seen = _seen.emplace(key, slot->second).first;
  }
  _groups[seen->second].units += units;
}

DailyReportRules::PlaceRow DailyReportRules::PlaceRowOf(const Activity& activity, const VelmoraApi& api) {
  return {api.GetProductName(activity.product), activity.units, activity.payload};
}

DailyReportRules::ConceptRow DailyReportRules::ConceptRowOf(const Activity& activity) {
  return {activity.payload, Amount(activity.total)};
}

DailyReportRules::SaleRow DailyReportRules::SaleRowOf(const SalesGroup& group, const VelmoraApi& api) {
  const Decimal total = Decimal::FromInteger(group.units).TryMultiply(group.price).value_or(Decimal());
  return {api.GetProductName(group.product), group.units, group.price, total};
}

Decimal DailyReportRules::Totals::Day() const {
  return Sum(_sales, _incomes).TrySubtract(_expenses).value_or(Decimal());
}

DailyReportRules::Day DailyReportRules::Collect(const ActivityList& activities, const VelmoraApi& api) {
  Day day;
  day.span = FindDay(activities);
  // Without a begin-day the caller gets no rows, untouched totals and null activities.
  if (day.span.begindayIdx < 0) return day;
  day.beginDay = activities[day.span.begindayIdx];
  if (day.span.enddayIdx >= 0) day.endDay = activities[day.span.enddayIdx];
  SalesGroups groups;
  // Oldest first, as the screens visit them.
  for (int position = day.span.begindayIdx - 1; position >= 0; --position) {
    const Activity* activity = activities[position].get();
    if (activity == nullptr) continue;
    switch (static_cast<Operations>(activity->operation)) {
      case Operations::TERMINATION: day.terminations.push_back(PlaceRowOf(*activity, api)); break;
      case Operations::FAULTY_DEVOLUTION: day.faulty.push_back(PlaceRowOf(*activity, api)); break;
      case Operations::SALE_NO_PAYMENT: day.salesWithoutPayment.push_back(PlaceRowOf(*activity, api)); break;
      case Operations::SALE: groups.Add(activity->product, activity->price, activity->units); break;
      case Operations::EXPENSE:
        day.expenses.push_back(ConceptRowOf(*activity));
        day.totals.AddExpense(day.expenses.back().total);
        break;
      case Operations::INCOME:
        day.incomes.push_back(ConceptRowOf(*activity));
        day.totals.AddIncome(day.incomes.back().total);
        break;
      default: break;
    }
  }
  for (const SalesGroup& group : groups.Groups()) {
    day.sales.push_back(SaleRowOf(group, api));
    day.totals.AddSale(day.sales.back().total);
  }
  return day;
}

Decimal DailyReportRules::Amount(float value) { return Decimal::FromFloat(value).value_or(Decimal()); }

std::int32_t DailyReportRules::ToCents(const Decimal& amount) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  const std::int64_t outOfRange = amount.IsNegative() ? kMin : kMax;
  const auto cents = amount.TryMultiply(Decimal::FromInteger(100));
  // 12.345 gives 1234.5 and so 1235; -12.345 gives -1235. An amount too large to multiply or to
  // fit an integer ends at the 32-bit limit of its own sign.
  const std::int64_t whole = cents ? cents->ToInteger(Rounding::HalfAwayFromZero).value_or(outOfRange) : outOfRange;
  return static_cast<std::int32_t>(std::clamp(whole, kMin, kMax));
}

std::string DailyReportRules::DateText(const Activity* activity) {
  if (activity == nullptr) return "-";
  const std::string& date = activity->activityDate;
  // A date of 16 characters or fewer comes back as it is, so an empty one stays empty and does not
  // become "-".
  return Text::Length(date) > kDateLength ? Text::Left(date, kDateLength) : date;
}

}  // namespace Velmora
