/*
 * Builds the widgets of an operation form: the screen frame, the footer buttons and the optional
 * photo part. BuildFrame runs from the constructor and keeps the frame's nodes, on which Body(),
 * Overlays() and the buttons depend. LayOutFooter runs once here and again whenever
 * ShowFooterButtons sets which buttons are active.
 */
#include "ui/forms/OperationForm.h"
#include "ui/shell/ScreenFrame.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {

void OperationForm::BuildFrame() {
  ScreenFrame frame = ScreenFrame::Build(*this, _sectionTitle);
  SetScreenRect(frame.panel);
  _panel = frame.panel;
  _body = frame.body;
  header = frame.header;
  TitleLabel = frame.title;
  FooterPanel = frame.footer;
  BuildFooterButtons();
}

PhotoAttachment* OperationForm::AddPhoto(Scene::Node* buttons, PhotoAttachment::Member member) {
  _photo = AddPart<PhotoAttachment>(Overlays(), "Photo", std::move(member));
  _photo->BuildButtons(buttons);
  return _photo;
}

void OperationForm::BuildFooterButtons() {
  using Widgets::ButtonKind;
  CancelBtn = Widgets::AddButton(FooterPanel, "CancelBtn", "Cancelar", ButtonKind::Secondary);
  CancelEditBtn = Widgets::AddButton(FooterPanel, "CancelEditBtn", "Volver", ButtonKind::Secondary);
  DeleteBtn = Widgets::AddButton(FooterPanel, "DeleteBtn", "Eliminar", ButtonKind::Danger);
  SaveBtn = Widgets::AddButton(FooterPanel, "SaveBtn", "Guardar", ButtonKind::Primary);
  SaveEditBtn = Widgets::AddButton(FooterPanel, "SaveEditBtn", "Guardar", ButtonKind::Primary);
  // The listeners resolve SaveBtnClick when tapped, not now: it is still pure virtual while this
  // base constructor runs.
  CancelBtn->onClick.AddListener([this] { BackBtnClick(); });
  CancelEditBtn->onClick.AddListener([this] { BackBtnClick(); });
  DeleteBtn->onClick.AddListener([this] { DeleteBtnClick(); });
  SaveBtn->onClick.AddListener([this] { SaveBtnClick(); });
  SaveEditBtn->onClick.AddListener([this] { SaveBtnClick(); });
  LayOutFooter();
}

// The buttons the mode shows share the footer's width, back on the left,
// the main action on the right.
void OperationForm::LayOutFooter() {
  Scene::Button* order[] = {CancelBtn, CancelEditBtn, DeleteBtn, SaveBtn, SaveEditBtn};
  std::vector<Scene::Button*> shown;
  for (Scene::Button* button : order) {
    if (button->ActiveSelf()) shown.push_back(button);
  }
  const float count = static_cast<float>(shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // Three shown buttons get 0 to 1/3, 1/3 to 2/3 and 2/3 to 1. With none shown the loop is
    // skipped, so count is never a zero divisor.
    const float from = static_cast<float>(i) / count;
    const float to = static_cast<float>(i + 1) / count;
    shown[i]->SetAnchors({from, 0}, {to, 1});
    // Neighbours each give up half a gap, which makes one whole gap between them; the outer edges
    // keep the full margin.
    const float left = i == 0 ? Style::kMargin : Style::kGap / 2;
    const float right = i + 1 == shown.size() ? Style::kMargin : Style::kGap / 2;
    shown[i]->SetOffsets({left, Style::kGap}, {-right, -Style::kGap});
  }
}

}  // namespace Velmora
