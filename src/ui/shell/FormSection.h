#pragma once

#include "ui/shell/Section.h"

namespace Velmora {

// A screen that opens a record: Show() for a new one, Show(activityId) for
// an existing one (-1 also means new).
class FormSection : public Section {
 public:
  using Section::Show;
  virtual void Show(int activityId);
};

}  // namespace Velmora
