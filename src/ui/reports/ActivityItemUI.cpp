#include "ui/reports/ActivityItemUI.h"

#include <algorithm>
#include <cmath>

#include "core/Text.h"
#include "scene/TextMetrics.h"
#include "ui/reports/ActivityTitle.h"
#include "ui/shell/Instance.h"
#include "ui/shell/Manager.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {

using Scene::HorizontalAlign;
using Scene::VerticalAlign;

constexpr float kDateHeight = 48;
constexpr float kEditWidth = 200;
constexpr float kPhotoMarkWidth = 130;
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

ActivityItemUI::ActivityItemUI() {
  SetHeight(kHeight);
  auto* background = Widgets::AddFill(this, "Background", Style::kCard);
  background->Stretch();
  // Two units: one would vanish on a small screen.
  auto* rule = Widgets::AddFill(this, "Separator", Style::kCardBorder);
  rule->StretchBottom(0, 2);

  OperationBG = Widgets::AddFill(this, "OperationBG", Style::kCardBorder);
  OperationBG->SetAnchors({0, 0}, {0, 1});
  OperationBG->SetOffsets({0, 0}, {Style::kStripeWidth, -2});

  const float left = Style::kStripeWidth + Style::kRowPadding;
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
  EditBtn->SetAnchors({1, 0.5f}, {1, 0.5f});
  EditBtn->SetOffsets({-(kEditWidth + Style::kRowPadding), -Style::kTouchTarget / 2},
                      {-Style::kRowPadding, Style::kTouchTarget / 2});
  _fullEditIcon = AddIcon(EditBtn, "FullEditIcon", "Editar");
  _photoEditIcon = AddIcon(EditBtn, "PhotoEditIcon", "Ver");
  EditBtn->onClick.AddListener([this] { EditBtnClick(); });
}

void ActivityItemUI::Config(std::shared_ptr<Models::Activity> a, bool onlyEditPhoto,
                            ZidodAzuvuzaAppSections list) {
  currentActivity = std::move(a);
  _list = list;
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
  ActivityDate->SetText(Text::Left(activity.activityDate, 16));
  ActivityOperation->SetText(ActivityTitle::Text(activity, Instance::Api(*this)));
  OperationBG->SetColor(ActivityTitle::KindColor(activity.operation, Instance::Controller(*this)));
  attachmentImg->SetActive(!activity.attachments.empty());
  FitTitle();
  SetActive(true);
}

void ActivityItemUI::FitTitle() {
  const int lines = Scene::TextMetrics::Lines(ActivityOperation->Text(), kNominalTitleWidth, kTitleSize, true);
  SetHeight(kHeight + static_cast<float>(lines - 1) * kLineHeight);
}

void ActivityItemUI::EditBtnClick() {
  if (!currentActivity) return;
  Instance::Controller(*this).EditActivity(*currentActivity, _list);
}

}  // namespace Velmora
