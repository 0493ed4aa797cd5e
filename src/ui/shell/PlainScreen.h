#pragma once

#include <string>

#include "ui/shell/Section.h"

namespace Velmora {

// A screen with a header, a title and only a back button to the dashboard.
class PlainScreen : public Section {
 public:
  void BackBtnClick();

 protected:
  explicit PlainScreen(const std::string& title);
};

}  // namespace Velmora
