#pragma once

#include "ui/FormSection.h"
#include "ui/UnavailableScreen.h"

namespace Velmora {

// The delivery form: sales without payment. Not offered by this version yet.
class RegisterDeliveryUI : public UnavailableScreen<FormSection> {
 public:
  RegisterDeliveryUI() : UnavailableScreen("VENTA SIN COBRO") {}
};

}  // namespace Velmora
