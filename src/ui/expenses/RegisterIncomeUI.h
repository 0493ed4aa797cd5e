#pragma once

#include "ui/expenses/ConceptAmountForm.h"

namespace Velmora {

// The income form ("OTROS COBROS"): the amount typed on the keypad.
class RegisterIncomeUI : public ConceptAmountForm {
 public:
  RegisterIncomeUI();
};

}  // namespace Velmora
