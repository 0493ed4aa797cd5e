#pragma once

#include "ui/shell/Section.h"
#include "ui/shell/UnavailableScreen.h"

namespace Velmora {

// The report of the day ("ACTIVIDAD") and the history ("HISTORICO"). Not
// offered by this version yet.
class ReportUI : public UnavailableScreen<Section> {
 public:
  ReportUI() : UnavailableScreen("ACTIVIDAD") {}

  using Section::Show;
  void Show(bool historic) {
    Section::Show();
    _titleLabel->SetText(historic ? "HISTORICO" : "ACTIVIDAD");
  }
};

}  // namespace Velmora
