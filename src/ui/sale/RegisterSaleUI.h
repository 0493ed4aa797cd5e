#pragma once

#include "ui/FormSection.h"
#include "ui/UnavailableScreen.h"

namespace Velmora {

// The sale form. Not offered by this version yet.
class RegisterSaleUI : public UnavailableScreen<FormSection> {
 public:
  RegisterSaleUI() : UnavailableScreen("REGISTRAR VENTA") {}
};

}  // namespace Velmora
