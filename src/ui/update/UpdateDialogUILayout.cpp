/*
 * Builds the update dialog in code: a dimmed backdrop, a card, and on the card a title, three
 * content areas sharing one place, and a column of buttons. BuildLayout creates the nodes, stores
 * those used later in members and connects each button to its click handler. Texts start empty and
 * the update panel hidden. StackButtons positions the buttons by which ones are active when it
 * runs, so it has to run again after a button is shown or hidden.
 */
#include "ui/shell/Style.h"
#include "ui/update/UpdateDialogUI.h"
#include "ui/shell/Widgets.h"

namespace Velmora {

void UpdateDialogUI::BuildLayout() {
  Stretch();
  BackgroundColor = Style::kBackdrop;
  BackgroundAlfa = 0.6f;
  Background = Widgets::AddFill(this, "Background", Style::kBackdrop);
  Background->Stretch();
  // A full-size button given no listener here. It is added before the card, so the card lies over
  // it and only presses beside the card land on it.
  auto* blocker = AddChild<Scene::Button>("Backdrop");
  blocker->Stretch();
  blocker->SetColor(Style::kBackdrop);

  auto* card = Widgets::AddCard(this, "Card");
  card->SetCornerRadius(Style::kDialogRadius);
  card->Stretch({Style::kMargin, 180, Style::kMargin, 180});
  SetScreenRect(card);
  StyleIn = ShowStyle::FULL;
  StyleOut = ShowStyle::FULL;

  Title = Widgets::AddTitle(card, "Title", "");
  Title->StretchTop(Style::kMargin, 90, Style::kMargin, Style::kMargin);
  Title->SetWrap(false);
  Title->SetShrinkToFit(true);  // "Aplicación en mantenimiento" is a little wide

  Message = Widgets::AddLabel(card, "Message", "", Style::kSecondarySize + 2);
  // Message, Maintenance and UpdatePanel all take this same rectangle, so no more than one of them
  // should have something to show at a time.
  Message->Stretch({Style::kMargin, 170, Style::kMargin, 560});
  Message->SetAlignment(Scene::HorizontalAlign::Left, Scene::VerticalAlign::Top);
  Maintenance = Widgets::AddLabel(card, "Maintenance", "");
  Maintenance->Stretch({Style::kMargin, 170, Style::kMargin, 560});
  Maintenance->SetAlignment(Scene::HorizontalAlign::Left, Scene::VerticalAlign::Top);

  UpdatePanel = card->AddChild<Scene::Node>("UpdatePanel");
  UpdatePanel->Stretch({Style::kMargin, 170, Style::kMargin, 560});
  Filename = Widgets::AddLabel(UpdatePanel, "Filename", "");
  Filename->StretchTop(0, 70);
  auto* track = Widgets::AddFill(UpdatePanel, "ProgressTrack", Style::kReadOnlyFill);
  track->StretchTop(100, 48);
  track->SetCornerRadius(24);
  // A child stretched over the whole track: progress shows through the fill amount, from 0 for
  // empty, and not through the bar's width.
  progressBar = Widgets::AddFill(track, "progressBar", Style::kPrimary);
  progressBar->Stretch();
  progressBar->SetCornerRadius(24);
  progressBar->SetFillAmount(0);
  auto* errorBox = Widgets::AddFill(UpdatePanel, "ErrorBox", Style::kDanger.WithAlpha(0.1f));
  errorBox->StretchTop(200, 360);
  errorBox->SetCornerRadius(Style::kRadius);
  // Only the label is kept in a member, while its box is a local that starts hidden. Showing an
  // error therefore takes activating the box as well as setting this text.
  ErrorValue = Widgets::AddLabel(errorBox, "ErrorValue", "", Style::kSecondarySize);
  ErrorValue->Stretch({Style::kGap, Style::kGap, Style::kGap, Style::kGap});
  ErrorValue->SetColor(Style::kDanger);
  errorBox->SetActive(false);
  UpdatePanel->SetActive(false);

  UpdateAppBtn = Widgets::AddButton(card, "UpdateAppBtn", "Actualizar");
  ContinueBtn = Widgets::AddButton(card, "ContinueBtn", "Continuar con esta versión", Widgets::ButtonKind::Secondary);
  OpenWebBtn = Widgets::AddButton(card, "OpenWebBtn", "Descarga desde Web", Widgets::ButtonKind::Secondary);
  CloseAppBtn = Widgets::AddButton(card, "CloseAppBtn", "Cerrar la aplicación", Widgets::ButtonKind::Secondary);
  // Needs all four button pointers set, because it dereferences each one.
  StackButtons();
  UpdateAppBtn->onClick.AddListener([this] { UpdateBtnClick(); });
  ContinueBtn->onClick.AddListener([this] { ContinueBtnClick(); });
  OpenWebBtn->onClick.AddListener([this] { OpenWebBtnClick(); });
  CloseAppBtn->onClick.AddListener([this] { CloseAppBtnClick(); });
}

void UpdateDialogUI::StackButtons() {
  constexpr float rowHeight = Style::kFooterButtonHeight - 20;
  float bottom = Style::kMargin;
  // Listed from the lowest button to the highest, as bottom grows upwards from the card's margin.
  for (Scene::Button* button : {CloseAppBtn, OpenWebBtn, ContinueBtn, UpdateAppBtn}) {
    button->StretchBottom(bottom, rowHeight, Style::kMargin, Style::kMargin);
    // A hidden button is placed but takes no room. With OpenWebBtn hidden, ContinueBtn gets the
    // same bottom, one row and one gap above CloseAppBtn, and no hole is left.
    if (button->ActiveSelf()) bottom += rowHeight + Style::kGap;
  }
}

}  // namespace Velmora
