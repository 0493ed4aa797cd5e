#include "ui/messages/MessageItemUI.h"

#include <algorithm>

#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {
// The text's width in a list of the usual width (the screen less its
// margins, the row's padding and the unread mark): only used to decide how
// many lines a long message takes.
constexpr float kTextWidth = 1080 - 2 * Style::kMargin - 2 * Style::kRowPadding - Style::kStripeWidth;
constexpr float kDateLine = 48;
constexpr float kLineGap = 8;
}  // namespace

void MessageItemUI::BuildLayout() {
  SetColor(Style::kCard);
  // The row's colours: the look's red and blue.
  UnreadMessageColor = Style::kDanger;
  ReadMessageColor = Style::kPrimary;
  SetHeight(Style::kRowHeight);

  _unreadMark = Widgets::AddFill(this, "UnreadMark", UnreadMessageColor);
  _unreadMark->SetAnchors({0, 0}, {0, 1});
  _unreadMark->SetOffsets({0, 0}, {Style::kStripeWidth, 0});
  _unreadMark->SetActive(false);

  const float left = Style::kStripeWidth + Style::kRowPadding;
  Date = Widgets::AddLabel(this, "Date", "", Style::kSecondarySize);
  Date->SetAnchors({0, 0}, {0.55f, 0});
  Date->SetOffsets({left, Style::kRowPadding}, {0, Style::kRowPadding + kDateLine});
  Date->SetWrap(false);
  Sender = Widgets::AddLabel(this, "Sender", "", Style::kSecondarySize);
  Sender->SetAnchors({0.55f, 0}, {1, 0});
  Sender->SetOffsets({Style::kGap, Style::kRowPadding}, {-Style::kRowPadding, Style::kRowPadding + kDateLine});
  Sender->SetAlignment(Scene::HorizontalAlign::Right);
  Sender->SetColor(Style::kTextSecondary);
  Sender->SetWrap(false);
  Sender->SetElide(true);
  Message = Widgets::AddLabel(this, "Message", "", Style::kBodySize);
  Message->Stretch({left, Style::kRowPadding + kDateLine + kLineGap, Style::kRowPadding, Style::kRowPadding});
  Message->SetAlignment(Scene::HorizontalAlign::Left, Scene::VerticalAlign::Top);

  auto* line = Widgets::AddFill(this, "Line", Style::kCardBorder);
  line->StretchBottom(0, 1);
}

void MessageItemUI::FitHeight() {
  const float text = Widgets::TextHeight(Message->Text(), kTextWidth, Message->FontSize());
  SetHeight(std::max(Style::kRowHeight, 2 * Style::kRowPadding + kDateLine + kLineGap + text));
}

}  // namespace Velmora
