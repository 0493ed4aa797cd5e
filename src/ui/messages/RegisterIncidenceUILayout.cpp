/*
 * Builds the node tree of the incidence screen and places its parts. BuildLayout creates the body
 * once: the message input, the row for the photo buttons, the thread and the reply button. It then
 * has BuildMessagePanel make the overlay, and LayOutBody gives the body its arrangement.
 * LayOutBody reads _editMode and the state of the view-photo button, so it sets positions again
 * when those change, without creating anything. PlaceMessageText does the same for the overlay's
 * text, which shares its card with two headers of different heights.
 */
#include "ui/forms/PhotoAttachment.h"
#include "ui/messages/MessageItemUI.h"
#include "ui/messages/RegisterIncidenceUI.h"
#include "ui/shell/ModalBackdrop.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {

// The incidence's text above its thread.
constexpr float kMessageStrip = 220;
// The overlay's card: from below the header bar down to where the soft
// keyboard leaves the buttons in sight.
constexpr float kCardTop = Style::kHeaderHeight + Style::kGap;
constexpr float kCardHeight = 930;
// Three lines of 64, the pitch AddHeaderLine uses; a fourth header line needs this raised too, or
// it would run into the message text.
constexpr float kViewHeader = 3 * 64;
// The reply title's 56 and the hint's 54 below it.
constexpr float kReplyHeader = 110;

// A caption and its value on one line of the overlay's header.
Scene::Label* AddHeaderLine(Scene::Node* header, int line, const std::string& caption, const std::string& name) {
  const float top = line * 64.0f;
  auto* label = Widgets::AddLabel(header, name + "Caption", caption, Style::kSecondarySize);
  label->SetAnchors({0, 0}, {0, 0});
  label->SetOffsets({0, top}, {200, top + 64});
  label->SetColor(Style::kTextSecondary);
  auto* value = Widgets::AddLabel(header, name, "", Style::kBodySize, true);
  value->SetAnchors({0, 0}, {1, 0});
  // Anchored to both sides, the value takes whatever width the 200 of the caption leaves.
  value->SetOffsets({200, top}, {0, top + 64});
  // A long value is cut on its one line; wrapped, it would run over the line below.
  value->SetWrap(false);
  value->SetElide(true);
  return value;
}

}  // namespace

// MessageEd, PhotoButtons and ThreadPanel are created here without a position; LayOutBody at the
// end gives them theirs, so the nodes must all exist by then.
void RegisterIncidenceUI::BuildLayout() {
  MessageEd = Widgets::AddInput(Body(), "MessageEd", "Describa la incidencia");
  MessageEd->SetMultiLine(true);

  PhotoButtons = Body()->AddChild<Scene::Node>("PhotoButtons");

  // The thread: a caption and the rows on a card, scrolled when they do not fit.
  ThreadPanel = Body()->AddChild<Scene::Node>("ThreadPanel");
  auto* caption = Widgets::AddLabel(ThreadPanel, "ThreadTitle", "Mensajes", Style::kSecondarySize, true);
  caption->StretchTop(0, 56);
  caption->SetColor(Style::kTextSecondary);
  auto* card = Widgets::AddCard(ThreadPanel, "ThreadCard");
  // Starts at 56, right under the caption's height, and fills the rest of the panel.
  card->Stretch({0, 56, 0, 0});
  ThreadSR = card->AddChild<Scene::ScrollList>("ThreadSR");
  // Half a corner radius is kept free above and below, so that scrolled rows stay off the card's
  // rounded corners.
  ThreadSR->Stretch({0, Style::kRadius / 2, 0, Style::kRadius / 2});
  grid = ThreadSR->AddChild<Scene::VerticalList>("grid");
  grid->StretchTop(0, 0);
  grid->SetSpacing(0);
  grid->SetRowTemplate<MessageItemUI>("MessageItem");
  ThreadSR->SetContent(grid);
  ThreadEmptyLabel = Widgets::AddLabel(card, "ThreadEmptyLabel", "Todavía no hay mensajes.", Style::kBodySize);
  ThreadEmptyLabel->StretchTop(Style::kMargin, Style::kRowHeight, Style::kMargin, Style::kMargin);
  ThreadEmptyLabel->SetAlignment(Scene::HorizontalAlign::Center);
  ThreadEmptyLabel->SetColor(Style::kTextSecondary);

  ReplyBtn = Widgets::AddButton(Body(), "ReplyBtn", "Responder");
  // The button's height with a gap on either side is the bottomRow that LayOutBody keeps free;
  // change the two together.
  ReplyBtn->StretchBottom(Style::kGap, Style::kTouchTarget, Style::kMargin, Style::kMargin);
  ReplyBtn->onClick.AddListener([this] { ReplyClick(); });

  // Has to come before LayOutBody, which asks Photo() for its view button when an existing
  // incidence is shown.
  AddPhoto(PhotoButtons, PhotoAttachment::Member::Optional(_sectionTitle));
  BuildMessagePanel();
  LayOutBody();
}

// Can be run again at any time, since it only sets positions and active states. In edit mode the
// parts are stacked from the top: the strip ends at 220, the photo row follows after a gap when
// there is a photo, and the thread takes what is left above the bottom row.
void RegisterIncidenceUI::LayOutBody() {
  const float bottomRow = Style::kGap + Style::kTouchTarget + Style::kGap;
  if (!_editMode) {
    MessageEd->Stretch({Style::kMargin, 0, Style::kMargin, bottomRow});
    PhotoButtons->StretchBottom(Style::kGap, Style::kTouchTarget, Style::kMargin, Style::kMargin);
    // The other arrangement may have hidden the row for an incidence without a photo, so it is
    // switched on again here.
    PhotoButtons->SetActive(true);
    return;
  }
  MessageEd->StretchTop(0, kMessageStrip, Style::kMargin, Style::kMargin);
  float top = kMessageStrip + Style::kGap;
  // The incidence's own photo, when it has one, can be looked at.
  const bool photo = Photo()->ViewPhotoBtn->ActiveSelf();
  // The decision rests on the view button's own flag, not on whether it is visible on screen;
  // otherwise a row hidden once could not come back.
  PhotoButtons->SetActive(photo);
  if (photo) {
    PhotoButtons->StretchTop(top, Style::kTouchTarget, Style::kMargin, Style::kMargin);
    top += Style::kTouchTarget + Style::kGap;
  }
  // Without a photo the thread starts at 220 plus one gap; with one it starts lower by a touch
  // target and another gap.
  ThreadPanel->Stretch({Style::kMargin, top, Style::kMargin, bottomRow});
}

// Both headers start at the same top, and the Close button covers the same strip as the Cancel and
// Send pair. Showing the overlay therefore means activating one set, hiding the other and calling
// PlaceMessageText with the matching header height.
void RegisterIncidenceUI::BuildMessagePanel() {
  ShowMessagePanel = Widgets::AddFill(Overlays(), "ShowMessagePanel", Scene::Color{0, 0, 0, 0.6f});
  ShowMessagePanel->Stretch();
  ShowMessagePanel->AddChild<ModalBackdrop>("Backdrop");
  auto* card = Widgets::AddCard(ShowMessagePanel, "MessageCard");
  card->SetCornerRadius(Style::kDialogRadius);
  card->StretchTop(kCardTop, kCardHeight, Style::kMargin, Style::kMargin);

  // Viewing a message: who sent it, when, and when it was read.
  MessageHeaderPanel = card->AddChild<Scene::Node>("MessageHeaderPanel");
  MessageHeaderPanel->StretchTop(Style::kMargin, kViewHeader, Style::kMargin, Style::kMargin);
  MessageSender = AddHeaderLine(MessageHeaderPanel, 0, "De", "MessageSender");
  MessageDate = AddHeaderLine(MessageHeaderPanel, 1, "Enviado", "MessageDate");
  MessageReadAt = AddHeaderLine(MessageHeaderPanel, 2, "Leído", "MessageReadAt");

  // Writing a reply.
  MessageHeaderReplyPanel = card->AddChild<Scene::Node>("MessageHeaderReplyPanel");
  MessageHeaderReplyPanel->StretchTop(Style::kMargin, kReplyHeader, Style::kMargin, Style::kMargin);
  auto* replyTitle = Widgets::AddLabel(MessageHeaderReplyPanel, "ReplyTitle", "RESPUESTA", Style::kBodySize, true);
  replyTitle->StretchTop(0, 56);
  auto* replyHint = Widgets::AddLabel(MessageHeaderReplyPanel, "ReplyHint", "Escriba su respuesta a la oficina.",
                                      Style::kSecondarySize);
  replyHint->StretchTop(56, 54);
  replyHint->SetColor(Style::kTextSecondary);

  MessageTA = Widgets::AddInput(card, "MessageTA", "Escriba aquí su respuesta");
  MessageTA->SetMultiLine(true);

  // Negative because the buttons hang from the card's bottom edge: they run from here to one
  // margin above that edge, exactly kFooterButtonHeight high.
  const float buttonsTop = -(Style::kMargin + Style::kFooterButtonHeight);
  CloseMessageBtn = Widgets::AddButton(card, "CloseMessageBtn", "Cerrar");
  CloseMessageBtn->SetAnchors({0, 1}, {1, 1});
  CloseMessageBtn->SetOffsets({Style::kMargin, buttonsTop}, {-Style::kMargin, -Style::kMargin});
  CancelReplyBtn = Widgets::AddButton(card, "CancelReplyBtn", "Cancelar", Widgets::ButtonKind::Secondary);
  CancelReplyBtn->SetAnchors({0, 1}, {0.5f, 1});
  // Each of the two halves gives up half a gap at the middle, which leaves one whole gap between
  // them.
  CancelReplyBtn->SetOffsets({Style::kMargin, buttonsTop}, {-Style::kGap / 2, -Style::kMargin});
  SaveReplyBtn = Widgets::AddButton(card, "SaveReplyBtn", "Enviar");
  SaveReplyBtn->SetAnchors({0.5f, 1}, {1, 1});
  SaveReplyBtn->SetOffsets({Style::kGap / 2, buttonsTop}, {-Style::kMargin, -Style::kMargin});
  CloseMessageBtn->onClick.AddListener([this] { CloseMessageClick(); });
  CancelReplyBtn->onClick.AddListener([this] { CloseMessageClick(); });
  SaveReplyBtn->onClick.AddListener([this] { SaveReplyBtnClick(); });

  // A first position, for viewing a message; it needs MessageTA to exist already.
  PlaceMessageText(kViewHeader);
  ShowMessagePanel->SetActive(false);
}

// The top clears the margin, the header and a gap, the bottom clears the buttons. With the reply
// header of 110 in place of 192 the text gains 82 units of height.
void RegisterIncidenceUI::PlaceMessageText(float headerHeight) {
  MessageTA->Stretch({Style::kMargin, Style::kMargin + headerHeight + Style::kGap, Style::kMargin,
                      Style::kMargin + Style::kFooterButtonHeight + Style::kGap});
}

}  // namespace Velmora
