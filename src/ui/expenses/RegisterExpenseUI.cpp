/*
 * Configures the shared concept and amount form as the expense: the presets flag makes the layout
 * add the preset row, and the Expense keypad refuses an accepted amount of 0.
 */
#include "ui/expenses/RegisterExpenseUI.h"

#include "api/StorageKeys.h"

namespace Velmora {
namespace {

ConceptAmountForm::Member ExpenseMember() {
  ConceptAmountForm::Member member;
  member.sectionTitle = "REGISTRAR GASTO";
  member.operation = Operations::EXPENSE;
  member.conceptsKey = StorageKeys::kStoredExpenseConcepts;
  member.deleteQuestion = "¿Desea eliminar este GASTO?.\n\n";
  member.keypad = AmountKeypad::Member::Expense();
  member.presets = true;
  member.editButtonText = "Cambiar importe";
  return member;
}

}  // namespace

RegisterExpenseUI::RegisterExpenseUI() : ConceptAmountForm(ExpenseMember()) {}

}  // namespace Velmora
