#pragma once

#include "ui/FormSection.h"
#include "ui/UnavailableScreen.h"

namespace Velmora {

// The income form. Not offered by this version yet.
class RegisterIncomeUI : public UnavailableScreen<FormSection> {
 public:
  RegisterIncomeUI() : UnavailableScreen("OTROS COBROS") {}
};

}  // namespace Velmora
