#pragma once

#include "ui/shell/Section.h"
#include "ui/shell/UnavailableScreen.h"

namespace Velmora {

// The message list. Not offered by this version yet.
class MessagesUI : public UnavailableScreen<Section> {
 public:
  MessagesUI() : UnavailableScreen("MENSAJES") {}
};

}  // namespace Velmora
