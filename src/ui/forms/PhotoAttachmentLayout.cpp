/*
 * Builds the widget tree of PhotoAttachment and ties its taps to the photo operations. BuildPanels
 * makes the slot and the two hidden full-screen panels under the part's own node, BuildButtons
 * puts the three photo buttons under a parent the form chooses, and BuildDevelopmentPanel fills
 * the slot with the sample buttons. Each stores its widgets in the class's pointers, which stay
 * null until then, so BuildPanels has to run before BuildDevelopmentPanel.
 */
#include "ui/forms/PhotoAttachment.h"
#include "ui/forms/SamplePhotos.h"
#include "ui/shell/ModalBackdrop.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {

// A full-screen panel over the form: a dimmed backdrop that swallows taps.
Scene::Image* AddFullScreenPanel(Scene::Node* parent, const std::string& name) {
  auto* panel = Widgets::AddFill(parent, name, Scene::Color{0, 0, 0, 0.6f});
  panel->Stretch();
  // The backdrop goes in before the caller's own widgets, so the card, picture and buttons added
  // later lie above it and still get their taps.
  panel->AddChild<ModalBackdrop>("Backdrop");
  panel->SetActive(false);
  return panel;
}

}  // namespace

void PhotoAttachment::BuildPanels() {
  Stretch();
  // Made before the two panels because later children are drawn over earlier ones: whatever is put
  // in the slot afterwards still lands beneath them.
  _developmentSlot = AddChild<Scene::Node>("DevelopmentSlot");
  _developmentSlot->Stretch();

  // While the camera is in use.
  CapturePhotoPanel = AddFullScreenPanel(this, "CapturePhotoPanel");
  auto* card = Widgets::AddCard(CapturePhotoPanel, "CaptureCard");
  card->SetAnchors({0, 0.5f}, {1, 0.5f});
  // Both vertical anchors are the middle, so these offsets make a card 400 high, centred, with a
  // margin at each side.
  card->SetOffsets({Style::kMargin, -200}, {-Style::kMargin, 200});
  // Its text is set when the camera opens.
  CaptureLabel = Widgets::AddLabel(card, "CaptureLabel", "", Style::kBodySize, true);
  CaptureLabel->StretchTop(Style::kMargin, 130, Style::kMargin, Style::kMargin);
  CaptureLabel->SetAlignment(Scene::HorizontalAlign::Center);
  auto* cancel = Widgets::AddButton(card, "CloseCapturePanelBtn", "Cancelar", Widgets::ButtonKind::Secondary);
  cancel->StretchBottom(Style::kMargin, Style::kFooterButtonHeight, Style::kMargin, Style::kMargin);
  cancel->onClick.AddListener([this] { CloseCapturePanel(); });

  // The photo, whole and centred, or what stands instead of it.
  ShowAttachmentPanel = AddFullScreenPanel(this, "ShowAttachmentPanel");
  AttachmentImage = ShowAttachmentPanel->AddChild<Scene::Image>("AttachmentImage", Style::kCard);
  // The insets keep the picture out of the header strip and out of the bottom strip, where the
  // close button sits.
  AttachmentImage->Stretch({Style::kMargin, Style::kHeaderHeight, Style::kMargin, Style::kFooterHeight + Style::kGap});
  AttachmentImage->SetKeepAspect(true);
  // The image starts hidden and the status label empty, so the panel claims nothing before there
  // is a picture or a reason for its absence.
  AttachmentImage->SetActive(false);
  AttachmentStatusLabel =
      Widgets::AddLabel(ShowAttachmentPanel, "AttachmentStatusLabel", "", Style::kBodySize, true);
  AttachmentStatusLabel->SetAnchors({0, 0.5f}, {1, 0.5f});
  AttachmentStatusLabel->SetOffsets({Style::kMargin, -150}, {-Style::kMargin, 150});
  AttachmentStatusLabel->SetAlignment(Scene::HorizontalAlign::Center);
  AttachmentStatusLabel->SetColor(Style::kOnPrimary);
  auto* close = Widgets::AddButton(ShowAttachmentPanel, "CloseAttachmentPanelBtn", "Cerrar");
  close->StretchBottom(Style::kGap, Style::kFooterButtonHeight, Style::kMargin, Style::kMargin);
  close->onClick.AddListener([this] { CloseAttachmentPanel(); });
}

// Meant to run once per form: a second call would add three more buttons and point the members at
// those. The listeners capture this part, so it must live as long as the buttons can be tapped.
void PhotoAttachment::BuildButtons(Scene::Node* parent) {
  using Widgets::ButtonKind;
  AddPhotoBtn = Widgets::AddButton(parent, "AddPhotoBtn", "Añadir foto", ButtonKind::Secondary);
  ViewPhotoBtn = Widgets::AddButton(parent, "ViewPhotoBtn", "Ver foto", ButtonKind::Secondary);
  DeletePhotoBtn = Widgets::AddButton(parent, "DeletePhotoBtn", "Quitar foto", ButtonKind::Danger);
  Scene::Button* buttons[] = {AddPhotoBtn, ViewPhotoBtn, DeletePhotoBtn};
  for (int i = 0; i < 3; ++i) {
    buttons[i]->SetAnchors({i / 3.0f, 0}, {(i + 1) / 3.0f, 1});
    // Half a gap on each inner side leaves one whole gap between neighbours, while the outer edges
    // stay flush with the parent. The middle button, i = 1, spans 1/3 to 2/3 less half a gap at
    // both ends.
    buttons[i]->SetOffsets({i == 0 ? 0 : Style::kGap / 2, 0}, {i == 2 ? 0 : -Style::kGap / 2, 0});
  }
  AddPhotoBtn->onClick.AddListener([this] { AddPhotoBtnClick(); });
  ViewPhotoBtn->onClick.AddListener([this] { ViewPhotoBtnClick(); });
  DeletePhotoBtn->onClick.AddListener([this] { DeletePhotoBtnClick(); });
  // There may be no photo to view or remove yet; OnFormRefresh decides when these two appear.
  ViewPhotoBtn->SetActive(false);
  DeletePhotoBtn->SetActive(false);
}

// A strip just above the footer: one button per sample photo.
void PhotoAttachment::BuildDevelopmentPanel() {
  DebugCaptureButtonsPanel = Widgets::AddFill(_developmentSlot, "DebugCaptureButtonsPanel", Style::kWarning);
  DebugCaptureButtonsPanel->SetAnchors({0, 1}, {1, 1});
  // Offsets count from the bottom edge, where negative is upwards, so the strip is 180 high and
  // ends where the footer begins.
  DebugCaptureButtonsPanel->SetOffsets({0, -Style::kFooterHeight - 180}, {0, -Style::kFooterHeight});
  auto* caption = Widgets::AddLabel(DebugCaptureButtonsPanel, "Caption", "Fotos de prueba", Style::kSecondarySize, true);
  caption->SetAnchors({0, 0}, {0.3f, 1});
  caption->SetOffsets({Style::kGap, 0}, {0, 0});
  for (int i = 0; i < SamplePhotos::kCount; ++i) {
    auto* button = Widgets::AddButton(DebugCaptureButtonsPanel, "SavePhotoBtn" + std::to_string(i),
                                      std::to_string(i + 1), Widgets::ButtonKind::Secondary);
    // The caption has the left 0.3 of the width and the buttons divide the other 0.7. If kCount
    // were 7, each share would be 0.1 and the button for i = 2 would span 0.5 to 0.6.
    const float share = 0.7f / SamplePhotos::kCount;
    button->SetAnchors({0.3f + i * share, 0}, {0.3f + (i + 1) * share, 1});
    button->SetOffsets({Style::kGap / 2, Style::kGap}, {-Style::kGap / 2, -Style::kGap});
    // The index is captured by value because the loop variable is gone by the time of the tap. It
    // counts from 0, so the button captioned 1 saves sample 0.
    button->onClick.AddListener([this, i] { SavePhoto(i); });
  }
}

}  // namespace Velmora
