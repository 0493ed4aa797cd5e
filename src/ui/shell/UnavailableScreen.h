#pragma once

#include <string>

#include "ui/shell/ScreenFrame.h"

namespace Velmora {

// The frame of a screen that this version of the app does not offer yet: its
// title, a note that says so, and a way back.
template <class Base>
class UnavailableScreen : public Base {
 protected:
  explicit UnavailableScreen(const std::string& title) {
    ScreenFrame frame = ScreenFrame::Build(*this, title);
    this->SetScreenRect(frame.panel);
    _titleLabel = frame.title;
    BuildUnavailableBody(*this, frame);
  }

  Scene::Label* _titleLabel = nullptr;
};

}  // namespace Velmora
