/*
 * Checks how a scene's frame loop behaves: the order of work within one Tick, and the rules for
 * delayed calls, coroutine tasks, scene time and the per-type registry. Work is queued on a
 * Runtime against an owner node, Tick advances it by a chosen step, and a string log shows what
 * ran and, through the frame number, when. Since the step is passed in, nothing here waits for
 * real time. Delayed calls and tasks differ on inactive owners, and both end with a destroyed one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fakes/ManualClock.h"
#include "scene/Image.h"
#include "scene/Runtime.h"
#include "scene/SceneProbe.h"

namespace Velmora::Scene {
namespace {

using Testing::Probe;
using Log = std::vector<std::string>;

// The body starts when StartTask accepts the task, not when Stepper is called, so a refused task
// logs nothing. With frames = 2 it logs name0 at the start, name1 one frame later and "name end"
// the frame after that. The name is taken by value because the coroutine outlives the call
// expression; the log is a reference and must outlive the task.
Task Stepper(Log& log, std::string name, int frames) {
  for (int i = 0; i < frames; ++i) {
    log.push_back(name + std::to_string(i));
    co_await NextFrame{};
  }
  log.push_back(name + " end");
}

TEST(Runtime, TickRunsDelayedCallsThenTweensThenTasksThenStartThenUpdate) {
  Runtime runtime;
  Log log;
  auto* probe = runtime.Root().AddChild<Probe>("P", log);
  auto* image = runtime.Root().AddChild<Image>("Img");
  runtime.Invoke(probe, "call", 0.1, [&] { log.push_back("invoke"); });
  runtime.Tweens().Alpha(image, 0, 0.1, Ease::Linear, [&] { log.push_back("tween"); });
  // With one frame the task logs "task0" here and suspends, which leaves just "task end" for the
  // tick below.
  ASSERT_TRUE(runtime.StartTask(probe, Stepper(log, "task", 1)));
  log.clear();  // drop the enable and the task's first step

  runtime.Tick(0.1);
  EXPECT_EQ(log, (Log{"invoke", "tween", "task end", "P:start", "P:update"}));
  EXPECT_DOUBLE_EQ(probe->lastDt, 0.1);
}

TEST(Runtime, TimeIsTheSumOfFrameStepsAndTheWallClockIsTheInjectedOne) {
  Fakes::ManualClock clock;
  // The clock is declared first so that it outlives the runtime that holds its address.
  Runtime runtime(&clock);
  runtime.Tick(0.25);
  runtime.SetTimeScale(0.5);
  runtime.Tick(0.5);
  // The scale applies from the tick after it is set: 0.25 + 0.5 * 0.5 = 0.5 scaled, against 0.25 +
  // 0.5 = 0.75 unscaled.
  EXPECT_DOUBLE_EQ(runtime.Time(), 0.5);
  EXPECT_DOUBLE_EQ(runtime.UnscaledTime(), 0.75);
  EXPECT_DOUBLE_EQ(runtime.DeltaTime(), 0.25);
  EXPECT_DOUBLE_EQ(runtime.UnscaledDeltaTime(), 0.5);
  EXPECT_EQ(runtime.FrameCount(), 2u);
  EXPECT_EQ(&runtime.WallClock(), &clock);
  EXPECT_EQ(runtime.WallClock().Now(), DateTime::FromParts(2024, 3, 12, 9, 0, 0));  // frames do not move it
}

// ---------------------------------------------------------------- delayed calls

class DelayedCallTest : public ::testing::Test {
 protected:
  Runtime runtime;
  // Members are initialised in declaration order, so runtime has to stay above owner.
  Node* owner = runtime.Root().AddChild("Owner");
  Log log;
  // The frame number is read when the callback runs, not when it is made, so "a@2" means that it
  // ran during the second Tick. The text is captured by value because the callback runs after Note
  // has returned.
  std::function<void()> Note(std::string text) {
    return [this, text] { log.push_back(text + "@" + std::to_string(runtime.FrameCount())); };
  }
};

// Two steps of 0.25 add up to exactly 0.5 in binary, so this pins the comparison with the due time
// as inclusive. The last long tick shows that the call does not repeat.
TEST_F(DelayedCallTest, RunsOnceInTheFirstFrameThatReachesItsDueTime) {
  runtime.Invoke(owner, "a", 0.5, Note("a"));
  EXPECT_TRUE(runtime.IsInvoking(owner, "a"));
  runtime.Tick(0.25);
  EXPECT_TRUE(log.empty());
  runtime.Tick(0.25);  // exactly at the due time
  EXPECT_EQ(log, (Log{"a@2"}));
  EXPECT_FALSE(runtime.IsInvoking(owner, "a"));
  runtime.Tick(1);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(DelayedCallTest, DecimalFrameStepsReachADecimalDueTime) {
  runtime.Invoke(owner, "a", 1.0, Note("a"));
  // The sum falls just short of 1.0, so a plain "time >= due" test would hold the call back until
  // frame 11. The comparison needs a small tolerance.
  for (int i = 0; i < 10; ++i) runtime.Tick(0.1);  // sums to 0.9999999999999999
  EXPECT_EQ(log, (Log{"a@10"}));
}

TEST_F(DelayedCallTest, DueCallsRunInOrderOfDueTimeThenOfScheduling) {
  runtime.Invoke(owner, "late", 0.3, Note("late"));
  runtime.Invoke(owner, "early", 0.1, Note("early"));
  runtime.Invoke(owner, "early2", 0.1, Note("early2"));
  // One long step passes the three due times together. Sorting by due time puts "late" last
  // although it was scheduled first, and the tie at 0.1 keeps scheduling order.
  runtime.Tick(0.5);
  EXPECT_EQ(log, (Log{"early@1", "early2@1", "late@1"}));
}

TEST_F(DelayedCallTest, CancelByKeyOrByOwner) {
  Node* other = runtime.Root().AddChild("Other");
  runtime.Invoke(owner, "a", 0.1, Note("a1"));
  runtime.Invoke(owner, "a", 0.2, Note("a2"));  // same key twice: both pending
  runtime.Invoke(owner, "b", 0.1, Note("b"));
  runtime.Invoke(other, "a", 0.1, Note("other"));
  runtime.CancelInvoke(owner, "a");
  EXPECT_FALSE(runtime.IsInvoking(owner, "a"));
  EXPECT_TRUE(runtime.IsInvoking(owner, "b"));
  runtime.Invoke(owner, "c", 0.1, Note("c"));
  // At this point "b" and "c" are still pending for owner and both go. The call of the other node
  // survives although it shares the key "a", because keys are matched per owner.
  runtime.CancelInvoke(owner);
  runtime.Tick(1);
  EXPECT_EQ(log, (Log{"other@1"}));
}

TEST_F(DelayedCallTest, ACallScheduledByACallRunsInALaterFrame) {
  runtime.Invoke(owner, "first", 0.1, [&] {
    log.push_back("first");
    // A delay of 0 is due at once, yet it waits for frame 2. If the running pass picked up new
    // calls, one that keeps rescheduling itself with no delay would never let the frame end.
    runtime.Invoke(owner, "now", 0, Note("now"));
    runtime.Invoke(owner, "later", 0.2, Note("later"));
    EXPECT_TRUE(runtime.IsInvoking(owner, "now"));
  });
  runtime.Tick(0.1);
  EXPECT_EQ(log, (Log{"first"}));
  runtime.Tick(0.1);
  EXPECT_EQ(log, (Log{"first", "now@2"}));
  runtime.Tick(0.1);
  EXPECT_EQ(log, (Log{"first", "now@2", "later@3"}));
}

TEST_F(DelayedCallTest, ACallCancelledByAnEarlierOneInTheSameFrameDoesNotRun) {
  // Both calls are due in the same tick and "a" goes first by scheduling order. The cancellation
  // must therefore also reach calls that the current pass has already found due.
  runtime.Invoke(owner, "a", 0.1, [&] { runtime.CancelInvoke(owner, "b"); });
  runtime.Invoke(owner, "b", 0.1, Note("b"));
  runtime.Tick(0.1);
  EXPECT_TRUE(log.empty());
}

TEST_F(DelayedCallTest, RunsForAnInactiveOwnerAndIsDroppedWithADestroyedOne) {
  owner->SetActive(false);
  runtime.Invoke(owner, "inactive", 0.1, Note("inactive"));
  Node* doomed = runtime.Root().AddChild("Doomed");
  Node* inner = doomed->AddChild("Inner");
  runtime.Invoke(doomed, "x", 0.1, Note("x"));
  runtime.Invoke(inner, "y", 0.1, Note("y"));
  // Destroying a node drops the calls of its descendants as well, and does so before the next
  // Tick, as the IsInvoking check shows.
  doomed->Destroy();
  EXPECT_FALSE(runtime.IsInvoking(inner, "y"));
  runtime.Tick(0.1);
  EXPECT_EQ(log, (Log{"inactive@1"}));
}

// ---------------------------------------------------------------- tasks

TEST(RuntimeTasks, StartingOnAnInactiveNodeIsRefused) {
  Runtime runtime;
  Log log;
  Node* parent = runtime.Root().AddChild("Parent");
  Node* node = parent->AddChild("Node");
  parent->SetActive(false);
  // The node's own active flag is still set; the inactive parent is what makes StartTask refuse.
  // The empty log shows that neither body ran its first step.
  EXPECT_FALSE(runtime.StartTask(node, Stepper(log, "t", 1)));
  EXPECT_FALSE(runtime.StartTask(nullptr, Stepper(log, "t", 1)));
  EXPECT_TRUE(log.empty());
}

TEST(RuntimeTasks, OneStepPerFrameUntilTheOwnerGoesInactiveThroughAParent) {
  Runtime runtime;
  Log log;
  Node* parent = runtime.Root().AddChild("Parent");
  Node* node = parent->AddChild("Node");
  ASSERT_TRUE(node->StartTask(Stepper(log, "t", 5)));
  runtime.Tick(0.1);
  EXPECT_EQ(log, (Log{"t0", "t1"}));
  // Stopping is final, not a pause: "t0" came from the start and "t1" from the first tick, and the
  // three later ticks add nothing even though the parent is active again for two of them.
  parent->SetActive(false);
  runtime.Tick(0.1);
  parent->SetActive(true);  // reactivation does not bring the task back
  runtime.Tick(0.1);
  runtime.Tick(0.1);
  EXPECT_EQ(log, (Log{"t0", "t1"}));
  EXPECT_FALSE(runtime.Tasks().HasTasks(node));
}

TEST(RuntimeTasks, DestroyingTheOwnerStopsItsTasks) {
  Runtime runtime;
  Log log;
  Node* node = runtime.Root().AddChild("Node");
  // The task belongs to the child while the parent is destroyed, so the whole subtree has to be
  // covered.
  ASSERT_TRUE(runtime.StartTask(node->AddChild("Inner"), Stepper(log, "t", 5)));
  node->Destroy();
  runtime.Tick(0.1);
  EXPECT_EQ(log, (Log{"t0"}));
  EXPECT_EQ(runtime.Tasks().Count(), 0u);
}

TEST(RuntimeTasks, ATaskStartedDuringAFrameTakesItsNextStepInTheNextFrame) {
  Runtime runtime;
  Log log;
  Node* node = runtime.Root().AddChild("Node");
  // Delayed calls run before the task phase of the same tick. A task started here logs "t0" at
  // once and must be passed over by that phase, or "t1" would already appear in frame 1.
  runtime.Invoke(node, "go", 0.1, [&] { runtime.StartTask(node, Stepper(log, "t", 2)); });
  runtime.Tick(0.1);
  EXPECT_EQ(log, (Log{"t0"}));
  runtime.Tick(0.1);
  EXPECT_EQ(log, (Log{"t0", "t1"}));
}

Task Sleeper(Log& log, const Runtime& runtime) {
  co_await WaitSeconds{0.5};
  log.push_back("woke@" + std::to_string(runtime.FrameCount()));
}

TEST(RuntimeTasks, WaitSecondsCountsTheScenesRunningTime) {
  Runtime runtime;
  Log log;
  runtime.StartTask(runtime.Root().AddChild("Node"), Sleeper(log, runtime));
  // Four steps of 0.125 give exactly 0.5, so the wait ends in frame 4 without depending on
  // rounding.
  for (int i = 0; i < 4; ++i) runtime.Tick(0.125);
  EXPECT_EQ(log, (Log{"woke@4"}));
}

// ---------------------------------------------------------------- scenes

TEST(Runtime, TwoRuntimesShareNothing) {
  Runtime first;
  Runtime second;
  Node* a = first.Root().AddChild("A");
  Node* b = second.Root().AddChild("A");
  EXPECT_EQ(a->Id(), b->Id());  // ids count per runtime
  first.Set<Node>(a);
  EXPECT_EQ(first.Get<Node>(), a);
  EXPECT_EQ(second.Get<Node>(), nullptr);
  EXPECT_EQ(second.Find("A"), b);

  int ran = 0;
  // The call is due at once but belongs to the first runtime, so ticking the second must leave it
  // pending.
  first.Invoke(a, "x", 0, [&] { ++ran; });
  second.Tick(1);
  EXPECT_EQ(ran, 0);
  EXPECT_DOUBLE_EQ(first.Time(), 0);
  first.SetSoftKeyboardVisible(true);
  EXPECT_FALSE(second.SoftKeyboardVisible());
  first.Tick(0.1);
  EXPECT_EQ(ran, 1);
}

// Two empty types are enough, because the registry and FindFirst tell nodes apart by their C++
// type.
struct Controller : Node {};
struct Menus : Node {};

TEST(Runtime, RegistryHoldsOneObjectPerTypeAndForgetsDestroyedNodes) {
  Runtime runtime;
  EXPECT_EQ(runtime.FindFirst<Controller>(), nullptr);
  Node* holder = runtime.Root().AddChild("Holder");
  auto* controller = holder->AddChild<Controller>("Controller");
  auto* menus = runtime.Root().AddChild<Menus>("Menus");
  // FindFirst reaches the nested controller before anything is registered, whereas Get answers
  // from what Set stored.
  EXPECT_EQ(runtime.FindFirst<Controller>(), controller);
  runtime.Set(controller);
  runtime.Set(menus);
  EXPECT_EQ(runtime.Get<Controller>(), controller);
  EXPECT_EQ(runtime.Get<Menus>(), menus);
  // The registered node is a child of the destroyed one. Its entry must be cleared too, or Get
  // would return a pointer to a node that is gone.
  holder->Destroy();
  EXPECT_EQ(runtime.Get<Controller>(), nullptr);
  EXPECT_EQ(runtime.FindFirst<Controller>(), nullptr);
  EXPECT_EQ(runtime.Get<Menus>(), menus);
}

}  // namespace
}  // namespace Velmora::Scene
