#pragma once

#include "ui/FormSection.h"
#include "ui/UnavailableScreen.h"

namespace Velmora {

// The return form: faulty cylinders and terminations. Not offered by this version yet.
class RegisterReturnUI : public UnavailableScreen<FormSection> {
 public:
  RegisterReturnUI() : UnavailableScreen("BAJA / DEFECTUOSA") {}
};

}  // namespace Velmora
