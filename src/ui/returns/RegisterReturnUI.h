#pragma once

#include "ui/shell/FormSection.h"
#include "ui/shell/UnavailableScreen.h"

namespace Velmora {

// The return form: faulty cylinders and terminations. Not offered by this version yet.
class RegisterReturnUI : public UnavailableScreen<FormSection> {
 public:
  RegisterReturnUI() : UnavailableScreen("BAJA / DEFECTUOSA") {}
};

}  // namespace Velmora
