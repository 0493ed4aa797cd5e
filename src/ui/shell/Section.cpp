/*
 * Shows and hides a screen by scaling its rectangle, in two steps for a show: Show activates it at
 * its start scale, and AnimateShow grows it shortly after. Hide shrinks it and deactivates it only
 * when the animation ends. Both share the time of the last change, which holds back calls that
 * come too soon, and the hiding flag, which lets a show reverse a hide.
 */
#include "ui/shell/Section.h"

#include "scene/Runtime.h"

namespace Velmora {
namespace {
constexpr double kGuardSeconds = 0.6;
// Longer than the guard, so a retry clears the change that blocked it: shown at 10.0, a hide at
// 10.3 is retried at 11.25.
constexpr double kRetrySeconds = 0.95;
constexpr double kAnimateShowDelay = 0.05;
}  // namespace

Section::Section() = default;

Scene::Node* Section::ScreenRect() {
  if (_rect == nullptr || _rect->IsDestroyed()) _rect = this;
  return _rect;
}

bool Section::TooSoon() const {
  const Scene::Runtime* runtime = GetRuntime();
  // Without a runtime there is no clock, and no call is too soon.
  return !ActAsLoadingPanel && runtime != nullptr && runtime->Time() - _lastoperation < kGuardSeconds;
}

void Section::ChooseScale(ShowStyle style) {
  switch (style) {
    case ShowStyle::FULL: Vector3temp = Vector3StartFull; break;
    case ShowStyle::VERTICAL: Vector3temp = Vector3StartVertical; break;
    case ShowStyle::HORIZONTAL: Vector3temp = Vector3StartHorizontal; break;
  }
}

void Section::Start() {
  ScreenRect();
  if (Background != nullptr) Background->SetActive(false);
  SetActive(false);
}

void Section::Show(const std::string& msg) {
  if (MessageLabel != nullptr) MessageLabel->SetText(msg);
  Show();
}

void Section::Show() { ShowOrRetry([this] { Show(); }); }

void Section::ShowOrRetry(std::function<void()> retry) {
  if (TooSoon()) {
    Invoke("Show", kRetrySeconds, std::move(retry));
    return;
  }
  // This show is newer than a hide still waiting for its retry: that hide
  // must not take the screen away again.
  CancelInvoke("Hide");
  if (ActiveSelf() && !_hiding) return;
  // Left running, the hide's tween would end by deactivating the screen just shown again.
  if (_hiding && GetRuntime() != nullptr) GetRuntime()->Tweens().Cancel(ScreenRect());
  _hiding = false;
  _lastoperation = GetRuntime() != nullptr ? GetRuntime()->Time() : 0;
  SetActive(true);
  if (Background != nullptr) {
    Background->SetActive(true);
    Background->SetColor(BackgroundColor);
  }
  ChooseScale(StyleIn);
  ScreenRect()->SetScale(Vector3temp);
  Invoke("AnimateShow", kAnimateShowDelay, [this] { AnimateShow(); });
}

void Section::AnimateShow() {
  SetActive(true);
  Scene::Runtime* runtime = GetRuntime();
  if (runtime == nullptr) return;
  if (Background != nullptr) runtime->Tweens().Alpha(Background, BackgroundAlfa, TransitionDuration);
  runtime->Tweens().Scale(ScreenRect(), Vector3Finish, TransitionDuration, TransitionEffectIn);
}

void Section::Hide() {
  if (TooSoon()) {
    Invoke("Hide", kRetrySeconds, [this] { Hide(); });
    return;
  }
  if (!ActiveSelf() || _hiding) return;
  // A show still waiting for its second half must not grow the screen back.
  CancelInvoke("AnimateShow");
  if (MessageLabel != nullptr) MessageLabel->SetText("");
  Scene::Runtime* runtime = GetRuntime();
  _lastoperation = runtime != nullptr ? runtime->Time() : 0;
  // Vector3temp is now the scale to shrink to; in a show it is the one to grow from.
  ChooseScale(StyleOut);
  _hiding = true;
  auto finish = [this] {
    _hiding = false;
    if (Background != nullptr) Background->SetActive(false);
    SetActive(false);
  };
  // If no tween starts, nothing would call `finish` later, and the screen would stay active and
  // refuse taps.
  if (runtime == nullptr ||
      runtime->Tweens().Scale(ScreenRect(), Vector3temp, TransitionDuration, TransitionEffectOut, finish) == 0) {
    finish();
  }
}

}  // namespace Velmora
