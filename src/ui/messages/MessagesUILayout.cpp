/*
 * Builds the message screen inside the common ScreenFrame: a card in the body holds the scroll
 * area with the list of rows, and the footer holds the back button. The empty notice sits on the
 * card beside the scroll area, not among the rows, so clearing the grid leaves it alone.
 */
#include "ui/messages/MessageItemUI.h"
#include "ui/messages/MessagesUI.h"
#include "ui/shell/ScreenFrame.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {

void MessagesUI::BuildLayout() {
  ScreenFrame frame = ScreenFrame::Build(*this, "MENSAJES");
  SetScreenRect(frame.panel);
  header = frame.header;
  TitleLabel = frame.title;

  // The rows on a card that fills the body, scrolled when they do not fit.
  auto* card = Widgets::AddCard(frame.body, "MessagesCard");
  card->Stretch({Style::kMargin, 0, Style::kMargin, Style::kGap});
  MessagesSR = card->AddChild<Scene::ScrollList>("MessagesSR");
  MessagesSR->Stretch({0, Style::kRadius / 2, 0, Style::kRadius / 2});
  grid = MessagesSR->AddChild<Scene::VerticalList>("grid");
  grid->StretchTop(0, 0);
  grid->SetSpacing(0);
  // The type must agree with AddRowAs<MessageItemUI> in AddMessage, which drops a message without
  // notice when it gets no row.
  grid->SetRowTemplate<MessageItemUI>("MessageItem");
  MessagesSR->SetContent(grid);
  EmptyLabel = Widgets::AddLabel(card, "EmptyLabel", "No hay mensajes.", Style::kBodySize);
  EmptyLabel->StretchTop(Style::kMargin, Style::kRowHeight, Style::kMargin, Style::kMargin);
  EmptyLabel->SetAlignment(Scene::HorizontalAlign::Center);
  EmptyLabel->SetColor(Style::kTextSecondary);
  EmptyLabel->SetActive(false);

  BackBtn = Widgets::AddButton(frame.footer, "BackBtn", "Volver", Widgets::ButtonKind::Secondary);
  BackBtn->Stretch({Style::kMargin, Style::kGap, Style::kMargin, Style::kGap});
  BackBtn->onClick.AddListener([this] { BackBtnClick(); });
}

}  // namespace Velmora
