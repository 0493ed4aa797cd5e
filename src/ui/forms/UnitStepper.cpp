/*
 * Builds the units row and keeps the count, its label and the attention pulse in step. A button
 * press changes Units within the range of int and at least 1, then leaves the redraw to the
 * owner's callback, or redraws itself when there is none. The stock maximum is not checked on the
 * press: it takes effect when the owner calls ApplyMaximum or ApplyAvailable, which may lower
 * Units and start the pulse.
 */
#include "ui/forms/UnitStepper.h"

#include <algorithm>
#include <limits>

#include "scene/Runtime.h"
#include "ui/forms/FormColors.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {
namespace {
constexpr float kTitleHeight = 70;
constexpr float kPulseScale = 1.25f;
constexpr double kPulseSeconds = 0.15;
}  // namespace

UnitStepper::UnitStepper() {
  UnitsTitleLabel = Widgets::AddLabel(this, "UnitsTitleLabel", "", Style::kSecondarySize, true);
  UnitsTitleLabel->StretchTop(0, kTitleHeight);
  UnitsTitleLabel->SetAlignment(Scene::HorizontalAlign::Center);
  UnitsTitleLabel->SetColor(Style::kTextSecondary);

  auto* row = AddChild<Scene::Node>("UnitsRow");
  row->Stretch({0, kTitleHeight, 0, 0});
  struct Step {
    Scene::Button* UnitStepper::*field;
    const char* name;
    const char* text;
    int delta;
    float from, to;  // share of the row's width
  } steps[] = {
      {&UnitStepper::ButtonMinus10, "ButtonMinus10", "-10", -10, 0.0f, 0.18f},
      {&UnitStepper::ButtonMinus, "ButtonMinus", "-1", -1, 0.19f, 0.37f},
      {&UnitStepper::ButtonPlus, "ButtonPlus", "+1", 1, 0.63f, 0.81f},
      {&UnitStepper::ButtonPlus10, "ButtonPlus10", "+10", 10, 0.82f, 1.0f},
  };
  for (const Step& step : steps) {
    Scene::Button* button = Widgets::AddButton(row, step.name, step.text);
    button->SetAnchors({step.from, 0}, {step.to, 1});
    button->SetOffsets({0, 0}, {0, 0});
    const int delta = step.delta;
    button->onClick.AddListener([this, delta] { UnitChangeBtnClick(delta); });
    // Stores the button in its named member through the member pointer, so one loop can fill all
    // four fields.
    this->*step.field = button;
  }
  UnitsLabel = Widgets::AddLabel(row, "UnitsLabel", "1", Style::kLargeNumberSize + 12, true);
  UnitsLabel->SetAnchors({0.37f, 0}, {0.63f, 1});
  UnitsLabel->SetOffsets({0, 0}, {0, 0});
  UnitsLabel->SetAlignment(Scene::HorizontalAlign::Center);
  UnitsLabel->SetWrap(false);
  UnitsLabel->SetShrinkToFit(true);  // an opened entry may hold many units
  // Must follow the loop, because SetViewMode colours the buttons through the members set there.
  SetViewMode(false);
}

void UnitStepper::UnitChangeBtnClick(int delta) {
  if (_viewMode) return;
  // Added in 64 bits so that +10 near the largest int cannot overflow before the clamp. From 5, a
  // press of -10 gives -5, which is raised to 1.
  const std::int64_t next = static_cast<std::int64_t>(Units) + delta;
  Units = static_cast<int>(std::clamp<std::int64_t>(next, 1, std::numeric_limits<int>::max()));
  if (_changed) {
    // The callback gets the button's step, not the real change: from 5 down to 1 it still receives
    // -10.
    _changed(delta);
  } else {
    Refresh();
  }
}

void UnitStepper::ApplyMaximum(std::int64_t maxUnits) {
  // Narrowed by clamping, so a limit too large for int stays large instead of wrapping to another
  // value.
  _maxUnits = static_cast<int>(
      std::clamp<std::int64_t>(maxUnits, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  RewindPulse();
  // In view mode the recorded units stay as they are, even above the maximum. Otherwise a maximum
  // of 0 leaves Units at 0, and the next +1 brings it back to 1.
  if (!_viewMode && _maxUnits < Units) {
    Units = _maxUnits;
    PlayPulse();
  }
  Refresh();
}

void UnitStepper::ApplyAvailable(std::int64_t maxUnits) {
  ApplyMaximum(maxUnits);
  // ApplyMaximum has to come first: the title reads the maximum it has just stored.
  SetTitle(_viewMode ? "" : "ENTREGADAS (disp. " + std::to_string(_maxUnits) + ")");
}

void UnitStepper::SetViewMode(bool view) {
  _viewMode = view;
  for (Scene::Button* button : {ButtonMinus10, ButtonMinus, ButtonPlus, ButtonPlus10}) {
    button->SetColor(view ? FormColors::kViewMode : FormColors::kEditMode);
  }
}

void UnitStepper::Refresh() { UnitsLabel->SetText(std::to_string(Units)); }

void UnitStepper::RewindPulse() {
  if (Scene::Runtime* runtime = GetRuntime()) runtime->Tweens().Cancel(UnitsTitleLabel);
  // Cancelling can leave the title partly swollen, so its scale is put back by hand; a new pulse
  // then starts from normal size.
  UnitsTitleLabel->SetScale({1, 1, 1});
}

// Out and back again: a short swell the eye catches.
void UnitStepper::PlayPulse() {
  Scene::Runtime* runtime = GetRuntime();
  if (runtime == nullptr) return;
  runtime->Tweens().Scale(UnitsTitleLabel, {kPulseScale, kPulseScale, 1}, kPulseSeconds, Scene::Ease::OutBack,
                          [this] {
                            // Looked up again when the swell ends, since the runtime found at the
                            // start may no longer be this node's by then.
                            if (Scene::Runtime* r = GetRuntime()) {
                              r->Tweens().Scale(UnitsTitleLabel, {1, 1, 1}, kPulseSeconds, Scene::Ease::InBack);
                            }
                          });
}

bool UnitStepper::Pulsing() const {
  Scene::Runtime* runtime = GetRuntime();
  return runtime != nullptr && runtime->Tweens().IsTweening(UnitsTitleLabel);
}

}  // namespace Velmora
