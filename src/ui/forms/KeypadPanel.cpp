/*
 * Builds the shared card of a keypad inside a dimmed full-screen panel. The constructor first sums
 * the row heights to size a centred card, then places title, value, extra room, keys and close
 * button from top to bottom with a running y. It wires no listeners and leaves the title and value
 * empty, so a derived keypad has to supply them.
 */
#include "ui/forms/KeypadPanel.h"

#include "ui/shell/ModalBackdrop.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {
constexpr float kTitleHeight = 90;
constexpr float kDisplayHeight = 140;
}  // namespace

KeypadPanel::KeypadPanel(const Names& names, float extraHeight) : Scene::Image(Scene::Color{0, 0, 0, 0.4f}) {
  Stretch();
  AddChild<ModalBackdrop>("Backdrop");

  const float inner = Style::kMargin;
  // Has to add up the same rows and gaps that y steps through below, or the close button misses
  // the bottom margin. With extraHeight 0 its gap is dropped too, so one gap separates value and
  // keys.
  const float height = inner + kTitleHeight + kDisplayHeight + Style::kGap + extraHeight +
                       (extraHeight > 0 ? Style::kGap : 0) + KeypadGrid::kHeight + Style::kGap +
                       Style::kFooterButtonHeight + inner;
  const float width = KeypadGrid::kWidth + 2 * inner;
  auto* card = AddChild<Scene::Image>("Card", Style::kCard);
  card->SetCornerRadius(Style::kDialogRadius);
  card->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  card->SetSize({width, height});

  float y = inner;
  PanelTitle = Widgets::AddLabel(card, names.title, "", Style::kBodySize, true);
  PanelTitle->StretchTop(y, kTitleHeight, inner, inner);
  PanelTitle->SetAlignment(Scene::HorizontalAlign::Center);
  y += kTitleHeight;
  Display = Widgets::AddLabel(card, names.display, "", Style::kLargeNumberSize + 12, true);
  Display->StretchTop(y, kDisplayHeight, inner, inner);
  Display->SetAlignment(Scene::HorizontalAlign::Center);
  Display->SetWrap(false);
  // The amount keypads take any number of digits: a long one shows smaller.
  Display->SetShrinkToFit(true);
  y += kDisplayHeight + Style::kGap;
  // Created even at height 0, so Extra() is not null for a keypad without extra input.
  _extra = card->AddChild<Scene::Node>("Extra");
  _extra->StretchTop(y, extraHeight, inner, inner);
  if (extraHeight > 0) y += extraHeight + Style::kGap;
  Keys = card->AddChild<KeypadGrid>("Keys", names.keypad);
  Keys->SetRect(inner, y, KeypadGrid::kWidth, KeypadGrid::kHeight);
  y += KeypadGrid::kHeight + Style::kGap;
  CloseBtn = Widgets::AddButton(card, names.keypad + "CloseBtn", "Cancelar", Widgets::ButtonKind::Secondary);
  CloseBtn->StretchTop(y, Style::kFooterButtonHeight, inner, inner);
  SetActive(false);
}

}  // namespace Velmora
