#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/Decimal.h"
#include "scene/Label.h"
#include "scene/Node.h"
#include "scene/VerticalList.h"

namespace Velmora {

// The daily report's elements on a screen that shows it (each such screen
// holds its own): the report root, its six row lists, the four totals and
// the two dates. It places rows in the lists and says which report build
// may write them.
class DailyReportView {
 public:
  // Lays the report out as the last child of `parent` (a vertical list stacks
  // it with whatever the screen puts around it).
  static DailyReportView Build(Scene::Node* parent);

  // Row placement: the first hidden row of the list is configured (which
  // shows it); only when every row is shown is a new one made.
  void AddSale(const std::string& productName, std::int64_t quantity, const Decimal& price, const Decimal& total);
  void AddSaleWithoutPayment(const std::string& productName, std::int64_t quantity, const std::string& place);
  void AddTermination(const std::string& productName, std::int64_t quantity, const std::string& place);
  void AddFaulty(const std::string& productName, std::int64_t quantity, const std::string& place);
  void AddExpense(const std::string& conceptText, const Decimal& total);
  void AddIncome(const std::string& conceptText, const Decimal& total);

  // The six lists in the order a build empties them.
  std::array<Scene::VerticalList*, 6> Lists() const;

  // One build writes the lists at a time, so that they show the day once: a
  // new build takes them over, and one that finds them taken ends at its
  // next step, leaving its rows for the new one to reuse.
  std::uint64_t TakeOver() { return ++_currentBuild; }
  bool Holds(std::uint64_t build) const { return build == _currentBuild; }
  // Ends whatever build is running, without starting another.
  void StopBuilds() { ++_currentBuild; }

  Scene::VerticalList* DailyReportRoot = nullptr;
  Scene::VerticalList* SalesList = nullptr;
  Scene::VerticalList* SalesWithoutPaymentList = nullptr;
  Scene::VerticalList* TerminationsList = nullptr;
  Scene::VerticalList* FaultyList = nullptr;
  Scene::VerticalList* ExpensesList = nullptr;
  Scene::VerticalList* IncomesList = nullptr;
  Scene::Label* DailyReportSalesTotal = nullptr;
  Scene::Label* DailyReportExpensesTotal = nullptr;
  Scene::Label* DailyReportIncomesTotal = nullptr;
  Scene::Label* DailyReportTotal = nullptr;
  Scene::Label* BeginDate = nullptr;
  Scene::Label* EndDate = nullptr;

 private:
  std::uint64_t _currentBuild = 0;
};

}  // namespace Velmora
