#pragma once

#include "ui/FormSection.h"
#include "ui/UnavailableScreen.h"

namespace Velmora {

// The additional load form. Not offered by this version yet.
class AditionalLoadUI : public UnavailableScreen<FormSection> {
 public:
  AditionalLoadUI() : UnavailableScreen("CARGA ADICIONAL") {}
};

}  // namespace Velmora
