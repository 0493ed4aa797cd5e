#pragma once

#include "ui/shell/PlainScreen.h"

namespace Velmora {

// The user profile screen.
class UserProfileUI : public PlainScreen {
 public:
  UserProfileUI() : PlainScreen("PERFIL") {}
};

}  // namespace Velmora
