#include "Tour.h"
#include "chapters/Chapters.h"

namespace Velmora::Tour {

void ExpensesChapter(Tour& tour) {
  tour.Visit("RegisterExpenseBtn", "RegisterExpenseForm", "expense", "the expense form");
  tour.Visit("RegisterIncomeBtn", "RegisterIncomeForm", "income", "the income form");
}

}  // namespace Velmora::Tour
