/*
 * Checks the easing curves and the tweens that move a node's scale, size or colour alpha over
 * time. A tween is started on the runtime's Tweener, the tween phase of Tick advances it, and the
 * value is read back from the node. Expected values follow from elapsed time over duration, passed
 * through the ease. Completion callbacks write their text and frame number to a log, which also
 * shows when a callback must not run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/Image.h"
#include "scene/Label.h"
#include "scene/Runtime.h"

namespace Velmora::Scene {
namespace {

TEST(Ease, BackEasesOvershootAndAreExactAtTheEnds) {
  struct Point {
    double t;
    double outBack;
    double inBack;
  };
  // 1 + 2.70158 (t-1)^3 + 1.70158 (t-1)^2 and 2.70158 t^3 - 1.70158 t^2.
  const Point points[] = {
      {0.2, 0.7058022, -0.0464506},
      {0.5, 1.0876975, -0.0876975},
      {0.6, 1.0993517, -0.0290275},
      {0.9, 1.0143142, 0.5911720},
  };
  for (const auto& p : points) {
    EXPECT_NEAR(Evaluate(Ease::OutBack, p.t), p.outBack, 1e-6) << p.t;
    EXPECT_NEAR(Evaluate(Ease::InBack, p.t), p.inBack, 1e-6) << p.t;
    // The two curves are point reflections of each other: at t = 0.5 they give 1.0876975 and
    // -0.0876975, which add up to 1.
    EXPECT_NEAR(Evaluate(Ease::OutBack, p.t), 1 - Evaluate(Ease::InBack, 1 - p.t), 1e-12) << p.t;
  }
  EXPECT_GT(Evaluate(Ease::OutBack, 0.6), 1.0);
  EXPECT_LT(Evaluate(Ease::InBack, 0.2), 0.0);
  // Exact comparison is intended. Progress outside 0..1 is clamped, and the ends must not carry
  // the rounding error of the polynomial, or a finished tween would stop slightly off its target.
  for (Ease ease : {Ease::Linear, Ease::OutBack, Ease::InBack}) {
    EXPECT_EQ(Evaluate(ease, 0), 0.0);
    EXPECT_EQ(Evaluate(ease, 1), 1.0);
    EXPECT_EQ(Evaluate(ease, -0.5), 0.0);
    EXPECT_EQ(Evaluate(ease, 1.5), 1.0);
  }
  EXPECT_DOUBLE_EQ(Evaluate(Ease::Linear, 0.3), 0.3);
}

class TweenTest : public ::testing::Test {
 protected:
  Runtime runtime;
  // A reference into runtime, so it has to be declared after it.
  Tweener& tweens = runtime.Tweens();
  Node* node = runtime.Root().AddChild("Node");
  std::vector<std::string> log;
  std::function<void()> Note(std::string text) {
    return [this, text] { log.push_back(text + "@" + std::to_string(runtime.FrameCount())); };
  }
};

TEST_F(TweenTest, ScaleFromFlatToFullOverHalfASecondSampledPerFrame) {
  node->SetScale({1, 0, 1});
  tweens.Scale(node, {1, 1, 1}, 0.5, Ease::OutBack, Note("done"));
  for (int frame = 1; frame <= 4; ++frame) {
    runtime.Tick(0.1);
    const Vec3 s = node->Scale();
    // A step of 0.1 in a duration of 0.5 is 0.2 of progress per frame. In frame 3 the progress is
    // 0.6 and y is about 1.0993517, already beyond the target.
    EXPECT_NEAR(s.y, Evaluate(Ease::OutBack, frame * 0.2), 1e-6) << frame;
    EXPECT_EQ(s.x, 1.0f);
    EXPECT_EQ(s.z, 1.0f);
    EXPECT_TRUE(log.empty()) << frame;
  }
  EXPECT_GT(node->Scale().y, 1.0f);  // out-back has passed the target by 0.8
  runtime.Tick(0.1);
  EXPECT_EQ(node->Scale(), (Vec3{1, 1, 1}));  // exactly the target
  EXPECT_EQ(log, (std::vector<std::string>{"done@5"}));
  runtime.Tick(0.1);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_FALSE(tweens.IsTweening(node));
}

TEST_F(TweenTest, AlphaOfAnImageAndOfALabel) {
  auto* backdrop = runtime.Root().AddChild<Image>("Backdrop", Color{0, 0, 0, 0});
  auto* label = runtime.Root().AddChild<Label>("Text");
  tweens.Alpha(backdrop, 0.4f, 0.5);
  tweens.Alpha(label, 0, 0.25, Ease::Linear, Note("label"));
  runtime.Tick(0.125);
  // A quarter of the duration has passed: 0.4 * 0.25 = 0.1, so the ease left out of the call acts
  // as linear. The label is halfway from its initial alpha of 1 to 0.
  EXPECT_NEAR(backdrop->GetColor().a, 0.1f, 1e-6);
  EXPECT_NEAR(label->GetColor().a, 0.5f, 1e-6);
  runtime.Tick(0.125);
  EXPECT_EQ(label->GetColor().a, 0.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"label@2"}));
  runtime.Tick(0.25);
  EXPECT_EQ(backdrop->GetColor(), (Color{0, 0, 0, 0.4f}));
  // An id of 0 means that no tween was created.
  EXPECT_EQ(tweens.Alpha(node, 1, 0.5), 0u);  // a plain node has no colour
}

TEST_F(TweenTest, ScaleXAndSizeTweens) {
  node->SetScale({0, 1, 1});
  node->SetPivot({0, 0.5f});
  node->SetRect(0, 0, 60, 130);
  tweens.ScaleX(node, 1, 0.5, Ease::Linear);
  tweens.Size(node, {200, 130}, 0.5, Ease::Linear);
  runtime.Tick(0.25);
  EXPECT_EQ(node->Scale(), (Vec3{0.5f, 1, 1}));
  // Halfway from 60 to 200 is 130. The rectangle leaves scale out: it is 130 wide while the x
  // scale is 0.5.
  EXPECT_EQ(node->ComputedRect(), (Rect{0, 0, 130, 130}));  // grows from its left-side pivot
  runtime.Tick(0.25);
  EXPECT_EQ(node->Size(), (Vec2{200, 130}));
}

TEST_F(TweenTest, ANewTweenOfTheSamePropertyReplacesTheRunningOne) {
  node->SetScale({0, 0, 0});
  tweens.Scale(node, {1, 1, 1}, 0.5, Ease::Linear, Note("show"));
  runtime.Tick(0.25);
  // The replaced tween is dropped without its completion, so "show" is missing from the log. The
  // new one starts from the current x of 0.5 rather than from the original 0.
  tweens.ScaleX(node, 0, 0.5, Ease::Linear, Note("hide"));  // x scale counts as scale
  tweens.Size(node, {10, 10}, 0.25, Ease::Linear, Note("size"));  // another property: both run
  runtime.Tick(0.25);
  EXPECT_EQ(node->Scale(), (Vec3{0.25f, 0.5f, 0.5f}));  // hide from 0.5 halfway; y, z left alone
  runtime.Tick(0.25);
  EXPECT_EQ(log, (std::vector<std::string>{"size@2", "hide@3"}));
  EXPECT_EQ(node->Scale().x, 0.0f);
}

TEST_F(TweenTest, TweensRunOnInactiveNodesAndACompletionMayDeactivate) {
  node->SetActive(false);
  tweens.Scale(node, {2, 2, 2}, 0.1);
  Node* panel = runtime.Root().AddChild("Panel");
  // The final scale is written before the completion runs, so the panel is already at zero when it
  // deactivates itself.
  tweens.Scale(panel, {0, 0, 0}, 0.2, Ease::InBack, [&] { panel->SetActive(false); });
  runtime.Tick(0.1);
  EXPECT_EQ(node->Scale(), (Vec3{2, 2, 2}));
  EXPECT_TRUE(panel->ActiveSelf());
  runtime.Tick(0.1);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(panel->Scale(), (Vec3{0, 0, 0}));
}

TEST_F(TweenTest, ATweenMadeByADelayedCallMovesInThatSameFrame) {
  node->SetScale({1, 0, 1});
  runtime.Invoke(node, "AnimateShow", 0.05, [&] { tweens.Scale(node, {1, 1, 1}, 0.5, Ease::Linear); });
  runtime.Tick(0.05);
  // Delayed calls run before tweens, and the new tween receives the whole step of that frame: 0.05
  // / 0.5 = 0.1.
  EXPECT_NEAR(node->Scale().y, 0.1f, 1e-6);
}

TEST_F(TweenTest, ACompletionThatStartsATweenStartsItInTheNextFrame) {
  // The completion replaces a tween of the same property on the same node while the tween phase is
  // still running. The new one starts from 2 and gets no time in this frame; the next tick takes
  // it half of 0.2, to 1.
  tweens.Scale(node, {2, 2, 2}, 0.1, Ease::Linear, [&] { tweens.Scale(node, {0, 0, 0}, 0.2, Ease::Linear); });
  runtime.Tick(0.1);
  EXPECT_EQ(node->Scale(), (Vec3{2, 2, 2}));
  runtime.Tick(0.1);
  EXPECT_EQ(node->Scale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, CancelledAndDestroyedNodesTweensStopWithoutCompletion) {
  Node* doomed = runtime.Root().AddChild("Doomed");
  tweens.Scale(node, {0, 0, 0}, 0.2, Ease::Linear, Note("node"));
  tweens.Scale(doomed, {0, 0, 0}, 0.2, Ease::Linear, Note("doomed"));
  runtime.Tick(0.1);
  tweens.Cancel(node);
  doomed->Destroy();
  // Both tweens are gone before another Tick. The cancelled node keeps its halfway scale of 0.5
  // and is neither reset nor moved on to the target.
  EXPECT_EQ(tweens.Count(), 0u);
  EXPECT_EQ(tweens.Scale(doomed, {1, 1, 1}, 0.1), 0u);
  runtime.Tick(0.2);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(node->Scale(), (Vec3{0.5f, 0.5f, 0.5f}));
}

TEST_F(TweenTest, AZeroDurationTweenEndsInTheNextTweenPhase) {
  tweens.Scale(node, {3, 3, 3}, 0, Ease::OutBack, Note("done"));
  // Zero duration does not mean that the value changes inside the call: the node keeps its default
  // scale until the tween phase, where the value and the completion arrive together.
  EXPECT_EQ(node->Scale(), (Vec3{1, 1, 1}));
  runtime.Tick(0.016);
  EXPECT_EQ(node->Scale(), (Vec3{3, 3, 3}));
  EXPECT_EQ(log, (std::vector<std::string>{"done@1"}));
}

}  // namespace
}  // namespace Velmora::Scene
