/*
 * Builds the lower part of a load form inside one filled area and returns pointers to the pieces
 * the form goes on using. Everything hangs under that single area so that KeyboardAdjust can move
 * it as a whole.
 */
#include "ui/beginday/LoadArea.h"

#include "ui/forms/KeyboardAdjust.h"
#include "ui/forms/OperationForm.h"
#include "ui/shell/Style.h"

namespace Velmora {
namespace {
constexpr float kLoadHeight = 4 * 150;
// The quantities keep half a gap around each cell: they reach out by that much.
constexpr float kLoadInset = Style::kMargin - Style::kGap / 2;
}  // namespace

LoadArea LoadArea::Build(OperationForm& form, Widgets::Stack& column, const std::string& caption) {
  LoadArea built;
  // Where the area starts in the column, read before Fill takes the remaining space;
  // KeyboardAdjust receives it below.
  const float top = column.Top();
  built.area = column.Fill(Widgets::AddFill(column.Parent(), "LoadArea", Style::kBackground), 0, 0);
  Widgets::Stack inside(built.area);
  inside.AddCaption("LoadCaption", caption);
  built.load = inside.Add(built.area->AddChild<LoadQuantities>("Load"), kLoadHeight, Style::kGap, kLoadInset);
  inside.AddCaption("PhotoCaption", "Foto de la Carta de Porte", Style::kCaptionHeight, Style::kGap / 2);
  built.photoButtons = inside.AddRow("PhotoButtons");
  form.AddChild<KeyboardAdjust>("KeyboardAdjust", form.TitleLabel, built.area, 0.0f, top);
  return built;
}

}  // namespace Velmora
