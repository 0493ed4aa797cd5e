/*
 * Animates node properties by keeping tweens in one vector and advancing them in Step. Scale,
 * ScaleX, Size and Alpha read the node's current value into three floats, with unused slots at
 * zero, and pass it to Add, which ends a running tween of the same channel and appends the new
 * one. Ending a tween only sets its done flag; Sweep erases flagged entries, but not while Step is
 * looping. Nodes are held as raw pointers, so a node must outlive its tweens or have them
 * cancelled first.
 */
#include "scene/Tweener.h"

#include <algorithm>

#include "scene/DelayedCalls.h"
#include "scene/Image.h"
#include "scene/Label.h"
#include "scene/Node.h"

namespace Velmora::Scene {
namespace {

bool SameChannel(int a, int b) {
  // Scale and ScaleX (0 and 1) both write the x scale.
  auto channel = [](int p) { return p <= 1 ? 0 : p; };
  // Relies on the order of Property: Scale 0 and ScaleX 1 both map to 0 and match, while ScaleX 1
  // and Size 2 give 0 and 2 and do not.
  return channel(a) == channel(b);
}

bool ReadAlpha(const Node* node, float& alpha) {
  if (auto* image = dynamic_cast<const Image*>(node)) {
    alpha = image->GetColor().a;
    return true;
  }
  if (auto* label = dynamic_cast<const Label*>(node)) {
    alpha = label->GetColor().a;
    return true;
  }
  return false;
}

void WriteAlpha(Node* node, float alpha) {
  if (auto* image = dynamic_cast<Image*>(node)) {
    image->SetAlpha(alpha);
  } else if (auto* label = dynamic_cast<Label*>(node)) {
    label->SetAlpha(alpha);
  }
}

}  // namespace

TweenId Tweener::Scale(Node* node, Vec3 to, double duration, Ease ease, Completion onComplete) {
  if (!node) return 0;
  const Vec3 s = node->Scale();
  const float from[3] = {s.x, s.y, s.z};
  const float target[3] = {to.x, to.y, to.z};
  return Add(node, Property::Scale, from, target, duration, ease, std::move(onComplete));
}

TweenId Tweener::ScaleX(Node* node, float to, double duration, Ease ease, Completion onComplete) {
  if (!node) return 0;
  const float from[3] = {node->Scale().x, 0, 0};
  const float target[3] = {to, 0, 0};
  return Add(node, Property::ScaleX, from, target, duration, ease, std::move(onComplete));
}

TweenId Tweener::Size(Node* node, Vec2 to, double duration, Ease ease, Completion onComplete) {
  if (!node) return 0;
  const Vec2 size = node->Size();
  const float from[3] = {size.x, size.y, 0};
  const float target[3] = {to.x, to.y, 0};
  return Add(node, Property::Size, from, target, duration, ease, std::move(onComplete));
}

TweenId Tweener::Alpha(Node* node, float to, double duration, Ease ease, Completion onComplete) {
  float alpha = 0;
  if (!node || !ReadAlpha(node, alpha)) return 0;
  const float from[3] = {alpha, 0, 0};
  const float target[3] = {to, 0, 0};
  return Add(node, Property::Alpha, from, target, duration, ease, std::move(onComplete));
}

TweenId Tweener::Add(Node* node, Property property, const float from[3], const float to[3], double duration,
                     Ease ease, Completion onComplete) {
  if (node->IsDestroyed()) return 0;
  // The replaced tween stops where it is, and the new one's start was read from that same value,
  // so the motion goes on without a jump.
  for (auto& t : _tweens) {
    if (!t.done && t.node == node && SameChannel(static_cast<int>(t.property), static_cast<int>(property))) {
      t.done = true;
    }
  }
  Tween tween{++_lastId, node, property, {from[0], from[1], from[2]}, {to[0], to[1], to[2]},
              std::max(0.0, duration), 0.0, ease, std::move(onComplete)};
  _tweens.push_back(std::move(tween));
  Sweep();
  return _lastId;
}

// Ids start at 1, so the 0 returned when no tween was made matches nothing here.
void Tweener::Cancel(TweenId id) {
  for (auto& t : _tweens) {
    if (t.id == id) t.done = true;
  }
  Sweep();
}

void Tweener::Cancel(const Node* node) {
  for (auto& t : _tweens) {
    if (t.node == node) t.done = true;
  }
  Sweep();
}

bool Tweener::IsTweening(const Node* node) const {
  return std::any_of(_tweens.begin(), _tweens.end(), [node](const Tween& t) { return !t.done && t.node == node; });
}

bool Tweener::IsRunning(TweenId id) const {
  return std::any_of(_tweens.begin(), _tweens.end(), [id](const Tween& t) { return !t.done && t.id == id; });
}

std::size_t Tweener::Count() const {
  return static_cast<std::size_t>(
      std::count_if(_tweens.begin(), _tweens.end(), [](const Tween& t) { return !t.done; }));
}

void Tweener::Apply(Tween& t, double progress, bool last) {
  float v[3];
  for (int i = 0; i < 3; ++i) {
    // From 2 to 4 at progress 0.25 gives 2 + 2 * 0.25 = 2.5. The last step copies the target
    // instead, so rounding cannot leave the value slightly off.
    v[i] = last ? t.to[i] : static_cast<float>(t.from[i] + (t.to[i] - t.from[i]) * progress);
  }
  switch (t.property) {
    case Property::Scale: t.node->SetScale({v[0], v[1], v[2]}); break;
    case Property::ScaleX: t.node->SetScaleX(v[0]); break;
    case Property::Size: t.node->SetSize({v[0], v[1]}); break;
    case Property::Alpha: WriteAlpha(t.node, v[0]); break;
  }
}

void Tweener::Step(double dt) {
  _stepping = true;
  // Taken before the loop, so tweens appended by a completion wait for the next Step. Indexes
  // below it stay valid because Sweep erases nothing while _stepping is set.
  const std::size_t count = _tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (_tweens[i].done) continue;
    Tween& t = _tweens[i];
    t.elapsed += dt;
    const bool last = t.elapsed + DelayedCalls::kTimeTolerance >= t.duration;
    // Flagged before the completion runs, so IsRunning is already false for this tween inside it.
    if (last) t.done = true;
    // When last is set the division is skipped, so a zero duration is not divided by then.
    Apply(t, last ? 1.0 : Evaluate(t.ease, t.elapsed / t.duration), last);
    if (!last) continue;
    // The completion may start tweens and move the vector: take it out first.
    Completion onComplete = std::move(_tweens[i].onComplete);
    if (onComplete) onComplete();
  }
  _stepping = false;
  Sweep();
}

void Tweener::Sweep() {
  if (_stepping) return;
  std::erase_if(_tweens, [](const Tween& t) { return t.done; });
}

}  // namespace Velmora::Scene
