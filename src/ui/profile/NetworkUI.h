#pragma once

#include "ui/PlainScreen.h"

namespace Velmora {

// The network screen.
class NetworkUI : public PlainScreen {
 public:
  NetworkUI() : PlainScreen("RED") {}
};

}  // namespace Velmora
