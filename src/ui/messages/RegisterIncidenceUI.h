#pragma once

#include "ui/shell/FormSection.h"
#include "ui/shell/UnavailableScreen.h"

namespace Velmora {

// The incidence form and its message thread. Not offered by this version
// yet. It does not hide itself at start-up (the controller's closing of
// every screen hides it).
class RegisterIncidenceUI : public UnavailableScreen<FormSection> {
 public:
  RegisterIncidenceUI() : UnavailableScreen("REGISTRAR INCIDENCIA") {}

 protected:
  void Start() override {}
};

}  // namespace Velmora
