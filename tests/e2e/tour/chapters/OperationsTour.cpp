/*
 * Visits the return, expense, income and additional load forms in turn, giving Visit the dashboard
 * button, form, picture name and wording for each.
 */
#include "Tour.h"
#include "chapters/Chapters.h"

namespace Velmora::Tour {

void OperationsChapter(Tour& tour) {
  tour.Visit("RegisterFaultyBtn", "RegisterReturnForm", "return", "the return form");
  tour.Visit("RegisterExpenseBtn", "RegisterExpenseForm", "expense", "the expense form");
  tour.Visit("RegisterIncomeBtn", "RegisterIncomeForm", "income", "the income form");
  tour.Visit("AditionalLoadBtn", "AditionalLoadForm", "additional-load", "the additional load");
}

}  // namespace Velmora::Tour
