#pragma once

#include <functional>
#include <string>

#include "model/Enumerations.h"
#include "scene/Ease.h"
#include "scene/Geometry.h"
#include "scene/Image.h"
#include "scene/Label.h"
#include "scene/Node.h"

namespace Velmora {

// A screen: hidden until shown, it grows in with a scale animation and an
// optional dimmed backdrop, and shrinks away again. A show or hide that comes
// less than 0.6 s after the last one is retried once, 0.95 s later (the
// loading panel skips that guard). A show that is not deferred cancels a
// hide still waiting for its retry: the newer call wins.
//
// The node that scales is the screen's own rectangle: the node given to
// SetScreenRect (a content panel above the backdrop), or the screen itself.
class Section : public Scene::Node {
 public:
  Section();

  virtual void Show();
  // Fills MessageLabel (when present), then shows.
  void Show(const std::string& msg);
  virtual void Hide();

  bool IsShown() const { return ActiveSelf(); }
  // On its way out: hiding, or a hide waiting for its retry. Its buttons
  // take no taps then, so that a second quick tap on what opened another
  // screen does not start that change again.
  bool IsLeaving() const { return _hiding || IsInvoking("Hide"); }
  bool TakesTaps() const override { return !IsLeaving(); }

  // Fields the screens' layouts may override.
  float TransitionDuration = 0.5f;
  Scene::Label* MessageLabel = nullptr;
  Scene::Image* Background = nullptr;
  Scene::Color BackgroundColor{0, 0, 0, 1};
  float BackgroundAlfa = 0.4f;
  ShowStyle StyleIn = ShowStyle::HORIZONTAL;
  Scene::Ease TransitionEffectIn = Scene::Ease::OutBack;
  ShowStyle StyleOut = ShowStyle::HORIZONTAL;
  Scene::Ease TransitionEffectOut = Scene::Ease::InBack;
  bool ActAsLoadingPanel = false;
  Scene::Vec3 Vector3StartHorizontal{0, 1, 1};
  Scene::Vec3 Vector3StartVertical{1, 0, 1};
  Scene::Vec3 Vector3StartFull{0, 0, 0};
  Scene::Vec3 Vector3Finish{1, 1, 1};
  Scene::Vec3 Vector3temp{0, 0, 0};

  // Seconds of running time at the last effective show or hide.
  double LastOperation() const { return _lastoperation; }

 protected:
  // Show, for a screen whose show means more than the screen itself (the
  // record to open, the view): a show that comes too soon is retried with
  // `retry` rather than with Show(), so that the retry brings back what was
  // asked for.
  void ShowOrRetry(std::function<void()> retry);
  // Second half of showing, 0.05 s after Show.
  virtual void AnimateShow();
  // The start-up hook: every screen starts hidden.
  void Start() override;

  void SetScreenRect(Scene::Node* rect) { _rect = rect; }
  Scene::Node* ScreenRect();

 private:
  bool TooSoon() const;
  void ChooseScale(ShowStyle style);

  Scene::Node* _rect = nullptr;
  double _lastoperation = 0;
  // A hide animation is running: the screen is still active but on its way
  // out, so a show must bring it back rather than be ignored.
  bool _hiding = false;
};

}  // namespace Velmora
