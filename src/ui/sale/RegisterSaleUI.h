#pragma once

#include "ui/shell/FormSection.h"
#include "ui/shell/UnavailableScreen.h"

namespace Velmora {

// The sale form. Not offered by this version yet.
class RegisterSaleUI : public UnavailableScreen<FormSection> {
 public:
  RegisterSaleUI() : UnavailableScreen("REGISTRAR VENTA") {}
};

}  // namespace Velmora
