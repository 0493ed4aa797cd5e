#pragma once

#include <string>

#include "scene/Label.h"
#include "scene/Node.h"

namespace Velmora {

// The frame of a daily report row: a white band at least one touch target
// high, and its text cells laid out as shares of the row's width.
class DailyReportRow : public Scene::Node {
 public:
  DailyReportRow();

  // Rows grow to show a long text whole: the height that a text of that many
  // characters needs in a cell of `widthShare` of the row.
  static float HeightFor(const std::string& text, float widthShare, float fontSize);

 protected:
  // A cell from `from` to `to` (shares of the row's width).
  Scene::Label* AddCell(std::string name, float from, float to, Scene::HorizontalAlign align,
                        float fontSize, bool bold = false);
  void FitText(const std::string& text, float widthShare, float fontSize);
};

}  // namespace Velmora
