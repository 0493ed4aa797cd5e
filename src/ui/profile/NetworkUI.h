#pragma once

#include "ui/shell/PlainScreen.h"

namespace Velmora {

// The network screen.
class NetworkUI : public PlainScreen {
 public:
  NetworkUI() : PlainScreen("RED") {}
};

}  // namespace Velmora
