/*
 * Builds the dialog's card and fits its height to the message. BuildLayout runs once and creates
 * the widgets; FitToMessage runs at its end and again at each ShowDialog, estimating the text's
 * lines to set the card's height. From top to bottom the card holds the title, the message, the
 * optional input and the buttons, and only the message's share varies with the text.
 */
#include <algorithm>
#include <cmath>

#include "core/Text.h"
#include "ui/shell/DialogUI.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {

constexpr float kCardWidth = 984;
constexpr float kTextWidth = kCardWidth - 2 * Style::kMargin;
constexpr float kTitleBlock = 48 + 80 + 24;        // top margin, title, gap
constexpr float kButtonBlock = 48 + 160 + 48;      // gap, buttons, bottom margin
constexpr float kInputBlock = 60 + 130 + 24;       // caption, input, gap
constexpr float kMaxCardHeight = 1920 * 0.7f;
constexpr float kLineHeight = Style::kBodySize * 1.35f;

// Lines the message takes at body size: about one character every 0.56 em.
float MessageLines(const std::string& text) {
  const float perLine = kTextWidth / (Style::kBodySize * 0.56f);
  float lines = 0;
  for (const auto& paragraph : Text::Split(text, "\n")) {
    const float length = static_cast<float>(Text::Length(paragraph));
    // An empty paragraph still takes one line, and a part line counts as whole: 1.2 widths of text
    // make 2 lines.
    lines += std::max(1.0f, std::ceil(length / perLine));
  }
  return lines;
}

}  // namespace

void DialogUI::BuildLayout() {
  Stretch();
  BackgroundColor = Style::kBackdrop;
  Background = Widgets::AddFill(this, "Background", Style::kBackdrop);
  Background->Stretch();
  // Taps on the backdrop do nothing; the dialog is modal.
  auto* blocker = AddChild<Scene::Button>("Backdrop");
  blocker->Stretch();
  blocker->SetColor(Style::kBackdrop);

  _card = Widgets::AddCard(this, "Card");
  _card->SetCornerRadius(Style::kDialogRadius);
  _card->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // The height of 600 is only a start; FitToMessage replaces it below.
  _card->SetSize({kCardWidth, 600});
  SetScreenRect(_card);
  StyleIn = ShowStyle::FULL;
  StyleOut = ShowStyle::FULL;

  Title = Widgets::AddTitle(_card, "Title", "");
  Title->StretchTop(48, 80, Style::kMargin, Style::kMargin);
  Title->SetFontSize(52);

  _messageScroll = _card->AddChild<Scene::ScrollList>("MessageScroll");
  auto* content = _messageScroll->AddChild<Scene::Node>("MessageContent");
  _messageScroll->SetContent(content);
  Message = Widgets::AddLabel(content, "Message", "");
  Message->Stretch();
  Message->SetAlignment(Scene::HorizontalAlign::Left, Scene::VerticalAlign::Top);

  Inputbox = Widgets::AddInput(_card, "Inputbox");
  // These two empty nodes come ahead of the caption, which ShowDialog looks up as child 2.
  Inputbox->AddChild<Scene::Node>("TextArea");
  Inputbox->AddChild<Scene::Node>("Placeholder");
  auto* caption = Widgets::AddLabel(Inputbox, "Caption", "", Style::kSecondarySize);
  // The negative top puts the caption above the input, in the 60 units kInputBlock keeps for it.
  caption->StretchTop(-60, 56);
  caption->SetColor(Style::kTextSecondary);
  Inputbox->SetActive(false);

  OkBtn = Widgets::AddButton(_card, "OkBtn", "Aceptar");
  AcceptBtn = Widgets::AddButton(_card, "AcceptBtn", "Aceptar");
  CancelBtn = Widgets::AddButton(_card, "CancelBtn", "Cancelar", Widgets::ButtonKind::Secondary);
  // Cancel and Accept share the row that OK fills alone; ShowDialog activates either OK or the
  // pair. All three hang from the card's bottom edge, so they follow its height.
  const float half = (kTextWidth - Style::kGap) / 2;
  OkBtn->SetAnchors({0, 1}, {1, 1});
  OkBtn->SetOffsets({Style::kMargin, -48 - 160}, {-Style::kMargin, -48});
  CancelBtn->SetAnchors({0, 1}, {0, 1});
  CancelBtn->SetOffsets({Style::kMargin, -48 - 160}, {Style::kMargin + half, -48});
  AcceptBtn->SetAnchors({1, 1}, {1, 1});
  AcceptBtn->SetOffsets({-Style::kMargin - half, -48 - 160}, {-Style::kMargin, -48});
  OkBtn->onClick.AddListener([this] { OkBtnClick(); });
  AcceptBtn->onClick.AddListener([this] { AcceptBtnClick(); });
  CancelBtn->onClick.AddListener([this] { CancelBtnClick(); });
  // Also places the message area and the input, which have no position until then.
  FitToMessage();
}

// Grows the card to its message, up to 70 % of the screen; beyond that the
// message scrolls.
void DialogUI::FitToMessage() {
  const float inputBlock = Inputbox->ActiveSelf() ? kInputBlock : 0;
  const float textHeight = MessageLines(Message->Text()) * kLineHeight;
  const float fixed = kTitleBlock + kButtonBlock + inputBlock;
  // Without an input the fixed part is 152 + 256 = 408, leaving the message at most 1344 - 408 =
  // 936; an input takes 214 more and leaves 722. An empty message still gets one line.
  const float height = std::min(kMaxCardHeight, fixed + std::max(textHeight, kLineHeight));
  _card->SetSize({kCardWidth, height});
  const float viewport = height - fixed;
  _messageScroll->SetAnchors({0, 0}, {1, 0});
  _messageScroll->SetOffsets({Style::kMargin, kTitleBlock}, {-Style::kMargin, kTitleBlock + viewport});
  if (auto* content = _messageScroll->Content()) content->SetRect(0, 0, kTextWidth, std::max(textHeight, viewport));
  // The dialog is reused, so the scroll position of an earlier message is dropped.
  _messageScroll->ScrollToTop();
  Inputbox->SetAnchors({0, 0}, {1, 0});
  // 130 units high, from 60 to 190 below the message; the last 24 of kInputBlock stay free.
  Inputbox->SetOffsets({Style::kMargin, kTitleBlock + viewport + 60}, {-Style::kMargin, kTitleBlock + viewport + 190});
}

}  // namespace Velmora
