#pragma once

#include "ui/shell/FormSection.h"
#include "ui/shell/UnavailableScreen.h"

namespace Velmora {

// The additional load form. Not offered by this version yet.
class AditionalLoadUI : public UnavailableScreen<FormSection> {
 public:
  AditionalLoadUI() : UnavailableScreen("CARGA ADICIONAL") {}
};

}  // namespace Velmora
