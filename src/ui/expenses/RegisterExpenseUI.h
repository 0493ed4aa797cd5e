#pragma once

#include "ui/expenses/ConceptAmountForm.h"

namespace Velmora {

// The expense form ("REGISTRAR GASTO"): the amount from the three stored
// presets, which its keypad rewrites.
class RegisterExpenseUI : public ConceptAmountForm {
 public:
  RegisterExpenseUI();
};

}  // namespace Velmora
