#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Decimal.h"
#include "model/Activity.h"

namespace Velmora {

class VelmoraApi;

// The rules of the daily report, apart from any screen: which activities
// make the working day, the row each reported activity gives, the sales
// groups and the totals. The screens' build (DailyReportBuild) applies them
// a row per frame; the printed report (DailyReportDocument) all at once.
class DailyReportRules {
 public:
  using ActivityList = std::vector<std::shared_ptr<Models::Activity>>;

  // Positions of the most recent begin-day and of the end-day nearest after
  // it; -1 when absent. Without a begin-day there is no day, so no end either.
  struct DaySpan {
    int begindayIdx = -1;
    int enddayIdx = -1;
  };
  static DaySpan FindDay(const ActivityList& activities);

  // Sales of one product at one unit price.
  struct SalesGroup {
    int product = 0;
    Decimal price;
    std::int64_t units = 0;
  };
  // Sales grouped by (product, unit price as a decimal), in first-seen order.
  class SalesGroups {
   public:
    void Add(int product, float price, std::int64_t units);
    const std::vector<SalesGroup>& Groups() const { return _groups; }

   private:
    std::vector<SalesGroup> _groups;
    std::map<std::pair<int, Decimal>, std::size_t> _index;
    // Prices repeat all day: each float is converted once. Different floats
    // that give the same decimal still meet in _index.
    std::unordered_map<std::uint64_t, std::size_t> _seen;
  };

  // ---- Rows ------------------------------------------------------------------

  // A sale without payment, a termination or a faulty return: the product,
  // the units and the stored payload whole (the place, or the note).
  struct PlaceRow {
    std::string product;
    std::int64_t quantity = 0;
    std::string place;
  };
  // An expense or an income: the payload as its concept, and its total.
  struct ConceptRow {
    std::string concept_;
    Decimal total;
  };
  // A sales group: units x unit price.
  struct SaleRow {
    std::string product;
    std::int64_t quantity = 0;
    Decimal price;
    Decimal total;
  };
  static PlaceRow PlaceRowOf(const Models::Activity& activity, const VelmoraApi& api);
  static ConceptRow ConceptRowOf(const Models::Activity& activity);
  static SaleRow SaleRowOf(const SalesGroup& group, const VelmoraApi& api);

  // The running totals; the day's is sales + incomes - expenses.
  class Totals {
   public:
    void AddSale(const Decimal& amount) { _sales = Sum(_sales, amount); }
    void AddExpense(const Decimal& amount) { _expenses = Sum(_expenses, amount); }
    void AddIncome(const Decimal& amount) { _incomes = Sum(_incomes, amount); }
    const Decimal& Sales() const { return _sales; }
    const Decimal& Expenses() const { return _expenses; }
    const Decimal& Incomes() const { return _incomes; }
    Decimal Day() const;

   private:
    // An amount beyond the decimal's range leaves the sum as it was.
    static Decimal Sum(const Decimal& a, const Decimal& b) { return a.TryAdd(b).value_or(a); }
    Decimal _sales;
    Decimal _expenses;
    Decimal _incomes;
  };

  // ---- The whole day at once -------------------------------------------------

  // What the report shows of a day, each section oldest first.
  struct Day {
    DaySpan span;
    std::shared_ptr<Models::Activity> beginDay;  // none without a day
    std::shared_ptr<Models::Activity> endDay;    // none while it is open
    std::vector<PlaceRow> terminations;
    std::vector<PlaceRow> faulty;
    std::vector<PlaceRow> salesWithoutPayment;
    std::vector<SaleRow> sales;
    std::vector<ConceptRow> expenses;
    std::vector<ConceptRow> incomes;
    Totals totals;
  };
  static Day Collect(const ActivityList& activities, const VelmoraApi& api);

  // ---- Values ------------------------------------------------------------------

  // An activity's price or total as a decimal (7 significant digits).
  static Decimal Amount(float value);
  // Whole cents, halves away from zero, clamped to 32 bits.
  static std::int32_t ToCents(const Decimal& amount);
  // A date as the report shows it: its first 16 characters; "-" for none.
  static std::string DateText(const Models::Activity* activity);
};

}  // namespace Velmora
