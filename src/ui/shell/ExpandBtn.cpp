/*
 * Widens the button on a tap and schedules its narrowing; taps do nothing until Start has fixed
 * both sizes.
 */
#include "ui/shell/ExpandBtn.h"

#include "scene/Runtime.h"

namespace Velmora {

ExpandBtn::ExpandBtn() {
  onClick.AddListener([this] { ClickBtn(); });
}

void ExpandBtn::Start() {
  _started = true;
  currentHeight = Size().y;
  contracted = {contractedWidth, currentHeight};
  expanded = {expandedWidth, currentHeight};
  GetRuntime()->Tweens().Size(this, contracted, 0.1);
}

void ExpandBtn::ClickBtn() {
  if (!_started || GetRuntime() == nullptr) return;
  GetRuntime()->Tweens().Size(this, expanded, operationDuration, Scene::Ease::OutBack);
  // Counted from the tap: 2 + 0.5 = 2.5 seconds with the default values.
  Invoke("Contract", keepOpenFor + operationDuration, [this] { Contract(); });
}

void ExpandBtn::Contract() {
  GetRuntime()->Tweens().Size(this, contracted, operationDuration, Scene::Ease::InBack);
}

}  // namespace Velmora
