#pragma once

#include "ui/shell/FormSection.h"
#include "ui/shell/UnavailableScreen.h"

namespace Velmora {

// The expense form. Not offered by this version yet.
class RegisterExpenseUI : public UnavailableScreen<FormSection> {
 public:
  RegisterExpenseUI() : UnavailableScreen("REGISTRAR GASTO") {}
};

}  // namespace Velmora
