/*
 * Configures the shared concept and amount form as the income: with presets false the layout adds
 * no preset row, and the keypad's accept hands over the amount typed.
 */
#include "ui/expenses/RegisterIncomeUI.h"

#include "api/StorageKeys.h"

namespace Velmora {
namespace {

ConceptAmountForm::Member IncomeMember() {
  ConceptAmountForm::Member member;
  member.sectionTitle = "OTROS COBROS";
  member.operation = Operations::INCOME;
  member.conceptsKey = StorageKeys::kStoredIncomeConcepts;
  member.deleteQuestion = "¿Desea eliminar este COBRO?.\n\n";
  member.keypad = AmountKeypad::Member::Income();
  member.presets = false;
  member.editButtonText = "Teclear importe";
  return member;
}

}  // namespace

RegisterIncomeUI::RegisterIncomeUI() : ConceptAmountForm(IncomeMember()) {}

}  // namespace Velmora
