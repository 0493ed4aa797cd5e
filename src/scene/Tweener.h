#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "scene/Ease.h"
#include "scene/Geometry.h"

namespace Velmora::Scene {

class Node;

using TweenId = std::uint64_t;  // 0 is no tween

// Animations of a node's scale, size or alpha. A tween starts from the
// node's value when it is made. Each Step adds dt to its elapsed time and
// sets from + (to - from) * ease(elapsed / duration); when the elapsed time
// reaches the duration it sets exactly `to`, ends, and runs its completion
// in that same step. Tweens run whether or not their node is active.
//
// One tween per property and node: a new scale (or x-scale) tween, size
// tween or alpha tween of a node replaces the running one of that property,
// whose completion then never runs.
class Tweener {
 public:
  using Completion = std::function<void()>;

  TweenId Scale(Node* node, Vec3 to, double duration, Ease ease = Ease::Linear, Completion onComplete = {});
  TweenId ScaleX(Node* node, float to, double duration, Ease ease = Ease::Linear, Completion onComplete = {});
  TweenId Size(Node* node, Vec2 to, double duration, Ease ease = Ease::Linear, Completion onComplete = {});
  // The alpha of an Image's or a Label's colour; 0 (no tween) for other nodes.
  TweenId Alpha(Node* node, float to, double duration, Ease ease = Ease::Linear, Completion onComplete = {});

  // Cancelled tweens stop where they are; their completions never run.
  void Cancel(TweenId id);
  void Cancel(const Node* node);
  bool IsTweening(const Node* node) const;
  bool IsRunning(TweenId id) const;
  std::size_t Count() const;

  // Advances the tweens that existed when the step began.
  void Step(double dt);

 private:
  enum class Property { Scale, ScaleX, Size, Alpha };
  struct Tween {
    TweenId id;
    Node* node;
    Property property;
    float from[3];
    float to[3];
    double duration;
    double elapsed;
    Ease ease;
    Completion onComplete;
    bool done = false;
  };
  TweenId Add(Node* node, Property property, const float from[3], const float to[3], double duration, Ease ease,
              Completion onComplete);
  static void Apply(Tween& tween, double progress, bool last);
  void Sweep();

  std::vector<Tween> _tweens;
  TweenId _lastId = 0;
  bool _stepping = false;
};

}  // namespace Velmora::Scene
