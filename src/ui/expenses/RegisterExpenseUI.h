#pragma once

#include "ui/FormSection.h"
#include "ui/UnavailableScreen.h"

namespace Velmora {

// The expense form. Not offered by this version yet.
class RegisterExpenseUI : public UnavailableScreen<FormSection> {
 public:
  RegisterExpenseUI() : UnavailableScreen("REGISTRAR GASTO") {}
};

}  // namespace Velmora
