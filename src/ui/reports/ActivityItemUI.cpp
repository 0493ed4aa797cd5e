/*
 * Builds and fills one row of the activity list, which shows either a server's activity (Config)
 * or an operation kept on the phone (ConfigPending). All parts for both kinds are created once in
 * the constructor, and each configuration first has ShowPendingParts reset which of them are
 * visible. It then fills in the texts and colours and ends with FitTitle, which measures the title
 * and sets the row's height. FitTitle comes last because it reads the title's text and which
 * optional parts are active. The buttons act on currentActivity or on _pendingId, only one of
 * which is set on a shown row.
 */
#include "ui/reports/ActivityItemUI.h"

#include <algorithm>
#include <cmath>

#include "api/Outbox.h"
#include "core/Text.h"
#include "scene/TextMetrics.h"
#include "ui/reports/ActivityTitle.h"
#include "ui/shell/Instance.h"
#include "ui/shell/DialogUI.h"
#include "ui/shell/Manager.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {

using Scene::HorizontalAlign;
using Scene::VerticalAlign;

constexpr float kDateHeight = 48;
constexpr float kEditWidth = 200;
constexpr float kDiscardWidth = 260;
constexpr float kPhotoMarkWidth = 130;
// The date's share of a kept operation's first line, with the gap before the status pill included.
constexpr float kDateWidth = 356;
constexpr float kStatusWidth = 270;
constexpr float kTitleTop = Style::kRowPadding + kDateHeight + 4;
// The first line's height; each further line adds kLineHeight, which is 56.
constexpr float kTitleLineHeight = 60;
constexpr float kRefusalHeight = 96;
constexpr float kSendAnywayWidth = 560;
constexpr float kTitleSize = Style::kBodySize;
// Room the title gets in a full-width row (the screen less its margins, the
// stripe, the paddings and the edit button): the lines a long title takes.
constexpr float kNominalTitleWidth =
    1080 - 2 * Style::kMargin - Style::kStripeWidth - 3 * Style::kRowPadding - kEditWidth;

Scene::Label* AddIcon(Scene::Button* button, const std::string& name, const std::string& text) {
  auto* icon = Widgets::AddLabel(button, name, text, Style::kBodySize, true);
  icon->Stretch();
  icon->SetAlignment(HorizontalAlign::Center);
  icon->SetColor(Style::kPrimary);
  icon->SetWrap(false);
  return icon;
}

}  // namespace

// Creates the parts of both kinds of row, since the same row may show one and later the other. The
// positions that depend on the kind are set again by ShowPendingParts.
ActivityItemUI::ActivityItemUI() {
  SetHeight(kHeight);
  auto* background = Widgets::AddFill(this, "Background", Style::kCard);
  background->Stretch();
  // Two units: one would vanish on a small screen.
  auto* rule = Widgets::AddFill(this, "Separator", Style::kCardBorder);
  rule->StretchBottom(0, 2);

  OperationBG = Widgets::AddFill(this, "OperationBG", Style::kCardBorder);
  OperationBG->SetAnchors({0, 0}, {0, 1});
  // Stops 2 units short of the bottom, the height of the separator, which would otherwise be
  // covered at its left end.
  OperationBG->SetOffsets({0, 0}, {Style::kStripeWidth, -2});

  const float left = Style::kStripeWidth + Style::kRowPadding;
  // Measured back from the right edge: the button, the padding outside it and the padding between
  // it and the text.
  const float right = -(kEditWidth + 2 * Style::kRowPadding);
  ActivityDate = Widgets::AddLabel(this, "ActivityDate", "", Style::kSecondarySize);
  ActivityDate->SetAnchors({0, 0}, {1, 0});
  ActivityDate->SetOffsets({left, Style::kRowPadding}, {right - kPhotoMarkWidth - Style::kGap,
                                                        Style::kRowPadding + kDateHeight});
  ActivityDate->SetColor(Style::kTextSecondary);
  ActivityDate->SetWrap(false);

  // The photo mark sits at the end of the date line, clear of the title.
  attachmentImg = Widgets::AddFill(this, "attachmentImg", Style::kReadOnlyFill);
  attachmentImg->SetAnchors({1, 0}, {1, 0});
  attachmentImg->SetOffsets({right - kPhotoMarkWidth, Style::kRowPadding}, {right, Style::kRowPadding + kDateHeight});
  attachmentImg->SetCornerRadius(kDateHeight / 2);
  auto* mark = Widgets::AddLabel(attachmentImg, "Text", "FOTO", Style::kSecondarySize, true);
  mark->Stretch();
  mark->SetAlignment(HorizontalAlign::Center);
  mark->SetColor(Style::kPrimary);
  mark->SetWrap(false);

  ActivityOperation = Widgets::AddLabel(this, "ActivityOperation", "", kTitleSize, true);
  ActivityOperation->SetAnchors({0, 0}, {1, 1});
  ActivityOperation->SetOffsets({left, Style::kRowPadding + kDateHeight + 4}, {right, -Style::kRowPadding});
  ActivityOperation->SetAlignment(HorizontalAlign::Left, VerticalAlign::Top);

  EditBtn = AddChild<Scene::Button>("EditBtn");
  EditBtn->SetColor(Style::kCard);
  EditBtn->SetBorder(3, Style::kPrimary);
  EditBtn->SetCornerRadius(Style::kRadius);
  // Anchored at half the height, the button stays centred when FitTitle makes the row taller.
  EditBtn->SetAnchors({1, 0.5f}, {1, 0.5f});
  EditBtn->SetOffsets({-(kEditWidth + Style::kRowPadding), -Style::kTouchTarget / 2},
                      {-Style::kRowPadding, Style::kTouchTarget / 2});
  // Both captions lie on the same spot of the button; Config activates just one of them.
  _fullEditIcon = AddIcon(EditBtn, "FullEditIcon", "Editar");
  _photoEditIcon = AddIcon(EditBtn, "PhotoEditIcon", "Ver");
  EditBtn->onClick.AddListener([this] { EditBtnClick(); });

  // A kept operation's parts, hidden on the server's rows.
  _statusPill = Widgets::AddFill(this, "StatusPill", Style::kWarning);
  _statusPill->SetAnchors({0, 0}, {0, 0});
  _statusPill->SetOffsets({left + kDateWidth, Style::kRowPadding},
                          {left + kDateWidth + kStatusWidth, Style::kRowPadding + kDateHeight});
  _statusPill->SetCornerRadius(kDateHeight / 2);
  StatusMark = Widgets::AddLabel(_statusPill, "StatusMark", "", Style::kSecondarySize, true);
  StatusMark->Stretch();
  StatusMark->SetAlignment(HorizontalAlign::Center);
  StatusMark->SetWrap(false);
  RefusalLabel = Widgets::AddLabel(this, "RefusalLabel", "", Style::kSecondarySize);
  RefusalLabel->SetAlignment(HorizontalAlign::Left, VerticalAlign::Top);
  RefusalLabel->SetColor(Style::kDanger);
  DiscardBtn = Widgets::AddButton(this, "DiscardBtn", "Descartar", Widgets::ButtonKind::Danger);
  DiscardBtn->GetLabel()->SetFontSize(Style::kSecondarySize);
  DiscardBtn->SetAnchors({1, 0.5f}, {1, 0.5f});
  DiscardBtn->SetOffsets({-(kDiscardWidth + Style::kRowPadding), -Style::kTouchTarget / 2},
                         {-Style::kRowPadding, Style::kTouchTarget / 2});
  DiscardBtn->onClick.AddListener([this] { DiscardBtnClick(); });
  SendAnywayBtn = Widgets::AddButton(this, "SendAnywayBtn", "Enviar de todos modos");
  SendAnywayBtn->GetLabel()->SetFontSize(Style::kSecondarySize);
  // Hangs from the bottom edge, so it moves down with the row's height; FitTitle adds the room it
  // needs.
  SendAnywayBtn->SetAnchors({0, 1}, {0, 1});
  SendAnywayBtn->SetOffsets({left, -(Style::kTouchTarget + Style::kRowPadding)},
                            {left + kSendAnywayWidth, -Style::kRowPadding});
  SendAnywayBtn->onClick.AddListener([this] { SendAnywayBtnClick(); });
  ShowPendingParts(false);
}

// Puts the row into the basic state of its kind. The refusal and the send-anyway button are hidden
// in both cases, and ConfigPending turns them on where they apply; this way a reused row keeps
// nothing of the operation it showed before.
void ActivityItemUI::ShowPendingParts(bool shown) {
  _statusPill->SetActive(shown);
  RefusalLabel->SetActive(false);
  DiscardBtn->SetActive(shown);
  SendAnywayBtn->SetActive(false);
  EditBtn->SetActive(!shown);
  const float left = Style::kStripeWidth + Style::kRowPadding;
  // The discard button is 60 units wider than the edit button (260 against 200), so on a kept row
  // the title and the photo mark end that much further left.
  const float right = -((shown ? kDiscardWidth : kEditWidth) + 2 * Style::kRowPadding);
  // A kept one's date leaves room for its state right after it.
  if (shown) {
    ActivityDate->SetAnchors({0, 0}, {0, 0});
    ActivityDate->SetOffsets({left, Style::kRowPadding},
                             {left + kDateWidth - Style::kGap, Style::kRowPadding + kDateHeight});
  } else {
    ActivityDate->SetAnchors({0, 0}, {1, 0});
    ActivityDate->SetOffsets({left, Style::kRowPadding},
                             {right - kPhotoMarkWidth - Style::kGap, Style::kRowPadding + kDateHeight});
  }
  attachmentImg->SetOffsets({right - kPhotoMarkWidth, Style::kRowPadding}, {right, Style::kRowPadding + kDateHeight});
  // Tied to the top edge and without height for now; FitTitle sets the bottom from the number of
  // lines. Were it tied to the row's bottom, the offsets FitTitle computes from the top would be
  // wrong.
  ActivityOperation->SetAnchors({0, 0}, {1, 0});
  ActivityOperation->SetOffsets({left, kTitleTop}, {right, kTitleTop});
  RefusalLabel->SetAnchors({0, 0}, {1, 0});
}

// With no activity the row is hidden and keeps its old height, since FitTitle is not reached; the
// next configuration with an activity shows it again.
void ActivityItemUI::Config(std::shared_ptr<Models::Activity> a, bool onlyEditPhoto,
                            ZidodAzuvuzaAppSections list) {
  currentActivity = std::move(a);
  _list = list;
  // Zero makes the discard and send-anyway handlers return at once.
  _pendingId = 0;
  ShowPendingParts(false);
  attachmentImg->SetActive(false);
  EditBtn->SetActive(true);
  _fullEditIcon->SetActive(!onlyEditPhoto);
  _photoEditIcon->SetActive(onlyEditPhoto);
  _onlyEditPhoto = onlyEditPhoto;
  if (!currentActivity) {
    SetActive(false);
    return;
  }
  const Models::Activity& activity = *currentActivity;
  // Only the first 16 characters are shown; a text like YYYY-MM-DD HH:MM:SS loses its seconds that
  // way.
  ActivityDate->SetText(Text::Left(activity.activityDate, 16));
  ActivityOperation->SetText(ActivityTitle::Text(activity, Instance::Api(*this)));
  OperationBG->SetColor(ActivityTitle::KindColor(activity.operation, Instance::Controller(*this)));
  attachmentImg->SetActive(!activity.attachments.empty());
  FitTitle();
  SetActive(true);
}

// The three states exclude each other and are tested in this order: refused, expired, waiting. The
// send-anyway button appears for the expired one alone.
void ActivityItemUI::ConfigPending(const OutboxEntry& entry) {
  // Lets go of a record from an earlier use of the row, so that EditBtnClick finds nothing to
  // open.
  currentActivity.reset();
  _pendingId = entry.Id();
  _onlyEditPhoto = false;
  ShowPendingParts(true);
  const Velmora::Outbox& queue = Instance::Outbox(*this);
  // A refused operation is not asked for its age: its refusal is what the driver has to see, even
  // if it is old as well.
  const bool expired = !entry.Refused() && queue.Expired(entry);
  ActivityDate->SetText(Text::Left(entry.record.localTime, 16));
  std::string title = ActivityTitle::Text(entry.activity, Instance::Api(*this));
  if (entry.PhotoOnly()) title += " · foto";
  ActivityOperation->SetText(title);
  OperationBG->SetColor(ActivityTitle::KindColor(entry.record.kind, Instance::Controller(*this)));
  attachmentImg->SetActive(entry.HasPhoto());
  if (entry.Refused()) {
    StatusMark->SetText("RECHAZADA");
    _statusPill->SetColor(Style::kDanger);
    StatusMark->SetColor(Style::kOnPrimary);
    // The server's reason on two lines at most.
    std::string why = Text::ReplaceAll(entry.record.refusal, "\n", " ");
    while (!why.empty() && why.back() == ' ') why.pop_back();
    // The ellipsis counts towards the limit: a reason of 70 characters becomes its first 63 and
    // the ellipsis, 64 in all. Line breaks were made spaces and trailing spaces dropped before, so
    // neither uses up the two lines.
    if (Text::Length(why) > kRefusalChars) why = Text::Left(why, kRefusalChars - 1) + "…";
    RefusalLabel->SetText(why);
    // A refusal without a reason leaves the label hidden, and FitTitle then reserves no room for
    // it.
    RefusalLabel->SetActive(!why.empty());
  } else if (expired) {
    StatusMark->SetText("CADUCADA");
    _statusPill->SetColor(Style::kText);
    StatusMark->SetColor(Style::kOnPrimary);
    SendAnywayBtn->SetActive(true);
  } else {
    StatusMark->SetText("PENDIENTE");
    _statusPill->SetColor(Style::kWarning);
    StatusMark->SetColor(Style::kText);
  }
  // Not while it is on its way.
  DiscardBtn->SetInteractable(queue.InFlight() != entry.Id());
  SendAnywayBtn->SetInteractable(queue.InFlight() != entry.Id());
  FitTitle();
  SetActive(true);
}

// A title of three lines is 60 + 2 * 56 = 172 high, and the row grows from 160 to 272. With one
// line and a refusal the row is 160 + 96 = 256.
void ActivityItemUI::FitTitle() {
  // A kept row's title is 60 units narrower, the same difference ShowPendingParts puts into the
  // right offset; if the two disagree, the counted lines no longer match the drawn ones.
  const float titleWidth = kNominalTitleWidth - (_pendingId != 0 ? kDiscardWidth - kEditWidth : 0);
  const auto lines = static_cast<float>(Scene::TextMetrics::Lines(ActivityOperation->Text(), titleWidth, kTitleSize, true));
  const float titleBottom = kTitleTop + kTitleLineHeight + (lines - 1) * kLineHeight;
  // Left and right were set by ShowPendingParts and are kept; only top and bottom change here.
  const float right = ActivityOperation->OffsetMax().x;
  ActivityOperation->SetOffsets({ActivityOperation->OffsetMin().x, kTitleTop}, {right, titleBottom});
  float height = kHeight + (lines - 1) * kLineHeight;
  if (RefusalLabel->ActiveSelf()) {
    // The reason goes right under the last line of the title, in the same column.
    RefusalLabel->SetOffsets({ActivityOperation->OffsetMin().x, titleBottom}, {right, titleBottom + kRefusalHeight});
    height += kRefusalHeight;
  }
  if (SendAnywayBtn->ActiveSelf()) height += Style::kTouchTarget + Style::kRowPadding;
  SetHeight(height);
}

// Deletes nothing itself; the operation is discarded only when the dialog comes back with OK.
void ActivityItemUI::DiscardBtnClick() {
  if (_pendingId == 0) return;
  // The id is copied because the row may be showing another operation by the time the driver
  // answers; reading _pendingId then could discard the wrong one.
  const std::int64_t id = _pendingId;
  Instance::Controller(*this).Dialog->ShowDialog(
      "¿Desea descartar esta operación? No se enviará al servidor.", "Descartar operación", DialogType::QUESTION,
      [this, id](DialogResult result) {
        if (result == DialogResult::OK) Discard(id);
      });
}

void ActivityItemUI::Discard(std::int64_t id) {
  Velmora::Outbox& queue = Instance::Outbox(*this);
  // The queue decides at this moment, as the operation may have been sent, or be on its way, since
  // the question was asked.
  if (queue.Discard(id)) return;
  // Not discarded: the driver must not think it will never reach the server.
  const char* why = queue.Find(id) == nullptr ? "La operación ya se ha enviado al servidor."
                    : queue.InFlight() == id  ? "La operación se está enviando y ya no se puede descartar."
                                              : "No se ha podido descartar la operación. Inténtelo de nuevo.";
  // The reasons are tried in order: no longer in the queue, being sent right now, and otherwise a
  // failure that can be tried again.
  Instance::Controller(*this).Dialog->ShowDialog(why, "Descartar operación");
}

// The operation is released in the queue first and the sending is started after that, so that this
// run can already take it.
void ActivityItemUI::SendAnywayBtnClick() {
  if (_pendingId == 0) return;
  Instance::Outbox(*this).SendAnyway(_pendingId);
  Instance::Controller(*this).SendPendingNow();
}

// Passes the list the row belongs to along with the record, as that is where the form returns to.
// On a kept operation's row there is no record, and nothing happens.
void ActivityItemUI::EditBtnClick() {
  if (!currentActivity) return;
  Instance::Controller(*this).EditActivity(*currentActivity, _list);
}

}  // namespace Velmora
