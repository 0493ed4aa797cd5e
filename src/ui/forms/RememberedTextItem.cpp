/*
 * Lays out a one-line row and, when pressed, hands its label's current text to the callback of the
 * latest Config.
 */
#include "ui/forms/RememberedTextItem.h"

#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {

RememberedTextItem::RememberedTextItem(const std::string& labelName) {
  SetColor(Style::kCard);
  SetHeight(Style::kRowHeight);
  _label = Widgets::AddLabel(this, labelName, "");
  _label->Stretch({Style::kRowPadding, 0, Style::kRowPadding, 0});
  _label->SetWrap(false);
  // The row's height is fixed, so a text wider than the row is shortened on its single line rather
  // than wrapped.
  _label->SetElide(true);
  auto* line = Widgets::AddFill(this, "Line", Style::kCardBorder);
  line->StretchBottom(0, 1);
  onClick.AddListener([this] { Press(); });
}

void RememberedTextItem::Config(const std::string& text, Callback callback) {
  _label->SetText(text);
  _callback = std::move(callback);
  SetActive(true);
}

void RememberedTextItem::Press() {
  if (_callback) _callback(_label->Text());
}

}  // namespace Velmora
