#pragma once

#include "ui/shell/FormSection.h"
#include "ui/shell/UnavailableScreen.h"

namespace Velmora {

// The delivery form: sales without payment. Not offered by this version yet.
class RegisterDeliveryUI : public UnavailableScreen<FormSection> {
 public:
  RegisterDeliveryUI() : UnavailableScreen("VENTA SIN COBRO") {}
};

}  // namespace Velmora
