/*
 * Places report rows in the six lists by asking each list for a row of the fitting type and
 * configuring it. Three lists share the place row and two share the concept row, so a change to
 * either row class shows in all of its lists.
 */
#include "ui/dashboard/DailyReportView.h"

#include "ui/dashboard/DailyReportExpensesItemUI.h"
#include "ui/dashboard/DailyReportSalesItemUI.h"
#include "ui/dashboard/DailyReportSalesWithoutPaymentItemUI.h"

namespace Velmora {
namespace {

void AddPlaceRow(Scene::VerticalList* list, const std::string& productName, std::int64_t quantity,
                 const std::string& place) {
  // If the list gives no row of this type, the entry is skipped without notice to the caller.
  if (auto* row = list->AddRowAs<DailyReportSalesWithoutPaymentItemUI>()) row->Config(productName, quantity, place);
}

void AddConceptRow(Scene::VerticalList* list, const std::string& conceptText, const Decimal& total) {
  // The build adds the amount to its own sum whether or not a row was found here.
  if (auto* row = list->AddRowAs<DailyReportExpensesItemUI>()) row->Config(conceptText, total);
}

}  // namespace

void DailyReportView::AddSale(const std::string& productName, std::int64_t quantity, const Decimal& price,
                              const Decimal& total) {
  if (auto* row = SalesList->AddRowAs<DailyReportSalesItemUI>()) row->Config(productName, quantity, price, total);
}

void DailyReportView::AddSaleWithoutPayment(const std::string& productName, std::int64_t quantity,
                                            const std::string& place) {
  AddPlaceRow(SalesWithoutPaymentList, productName, quantity, place);
}

void DailyReportView::AddTermination(const std::string& productName, std::int64_t quantity,
                                     const std::string& place) {
  AddPlaceRow(TerminationsList, productName, quantity, place);
}

void DailyReportView::AddFaulty(const std::string& productName, std::int64_t quantity, const std::string& place) {
  AddPlaceRow(FaultyList, productName, quantity, place);
}

void DailyReportView::AddExpense(const std::string& conceptText, const Decimal& total) {
  AddConceptRow(ExpensesList, conceptText, total);
}

// The amount is passed on unchanged; expenses and incomes differ only in their list, and the build
// does the subtraction.
void DailyReportView::AddIncome(const std::string& conceptText, const Decimal& total) {
  AddConceptRow(IncomesList, conceptText, total);
}

std::array<Scene::VerticalList*, 6> DailyReportView::Lists() const {
  // Differs from the order on screen, where expenses and incomes follow sales directly.
  return {SalesList, SalesWithoutPaymentList, TerminationsList, FaultyList, ExpensesList, IncomesList};
}

}  // namespace Velmora
