/*
 * Drives coroutine tasks through a TaskList by hand. Start runs a task up to its first wait, and
 * each Step passes the current time in seconds and resumes the tasks whose wait is over. The tasks
 * report through logs, counters and flags taken by reference, so those must live as long as the
 * tasks can still run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/TaskList.h"

namespace Velmora {
namespace {

// Logs once per frame and once more at the end, so frames = 2 needs two Steps after Start. The
// name is taken by value because the coroutine goes on using it after the call that created it has
// returned.
Task Steps(std::vector<std::string>& log, std::string name, int frames) {
  for (int i = 0; i < frames; ++i) {
    log.push_back(name + std::to_string(i));
    co_await NextFrame{};
  }
  log.push_back(name + " end");
}

TEST(TaskList, StartRunsToFirstWaitAndStepAdvancesOncePerFrame) {
  std::vector<std::string> log;
  TaskList tasks;
  int owner = 0;
  tasks.Start(Steps(log, "a", 2), &owner, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"a0"}));
  tasks.Step(0.016);
  EXPECT_EQ(log, (std::vector<std::string>{"a0", "a1"}));
  tasks.Step(0.032);
  EXPECT_EQ(log.back(), "a end");
  EXPECT_EQ(tasks.Count(), 0u);
}

Task Sleeper(std::vector<double>& woke, double seconds, double& now) {
  co_await WaitSeconds{seconds};
  woke.push_back(now);
}

// Started at 1.0 with a wait of 0.5, the deadline is 1.5: the Steps at 1.2 and 1.4 are too early,
// 1.5 wakes it, and 1.6 finds nothing left to wake.
TEST(TaskList, WaitSecondsResumesOnTheFirstFrameAtOrAfterTheDeadline) {
  std::vector<double> woke;
  double now = 1.0;
  TaskList tasks;
  tasks.Start(Sleeper(woke, 0.5, now), nullptr, now);
  for (double t : {1.2, 1.4, 1.5, 1.6}) {
    // Must be set before Step, as the sleeper records this variable when it wakes.
    now = t;
    tasks.Step(now);
  }
  EXPECT_EQ(woke, (std::vector<double>{1.5}));
}

Task Parent(std::vector<std::string>& log) {
  log.push_back("parent start");
  co_await Steps(log, "child", 1);
  log.push_back("parent end");
}

// Neither the start of the child nor the return to the parent costs a frame: one Step ends the
// child and runs the parent to its end.
TEST(TaskList, AwaitedTaskStartsAtOnceAndParentContinuesWhenItEnds) {
  std::vector<std::string> log;
  TaskList tasks;
  tasks.Start(Parent(log), nullptr, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child0"}));
  tasks.Step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child0", "child end", "parent end"}));
}

// Stops its own owner while it is running. The body still runs on to the next co_await, and the
// task is not resumed from there.
Task StopsItself(TaskList& tasks, int& steps, const void* owner) {
  ++steps;
  co_await NextFrame{};
  ++steps;
  tasks.StopOwnedBy(owner);
  co_await NextFrame{};
  ++steps;  // never reached
}

Task Throws() {
  co_await NextFrame{};
  throw std::runtime_error("boom");
}

TEST(TaskList, StoppingFromInsideAndFailuresEndTheTaskSafely) {
  TaskList tasks;
  int owner = 0;
  int steps = 0;
  std::string failure;
  tasks.onFailure = [&](const std::string& text) { failure = text; };
  tasks.Start(StopsItself(tasks, steps, &owner), &owner, 0);
  tasks.Start(Throws(), nullptr, 0);
  tasks.Step(1);
  // The first Step already brings steps to 2 and raises the failure; this one shows that the
  // stopped task does not wake again.
  tasks.Step(2);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(failure, "boom");
  EXPECT_EQ(tasks.Count(), 0u);
}

// WaitUntil holds only a pointer to the condition, so the function must be a named local, which
// lives in the coroutine frame for the whole wait.
Task Waits(std::shared_ptr<bool> flag, bool& done) {
  const std::function<bool()> raised = [flag] { return *flag; };
  co_await WaitUntil{&raised};
  done = true;
}

TEST(TaskList, WaitUntilResumesWhenTheConditionHolds) {
  TaskList tasks;
  auto flag = std::make_shared<bool>(false);
  bool done = false;
  tasks.Start(Waits(flag, done), nullptr, 0);
  tasks.Step(1);
  EXPECT_FALSE(done);
  *flag = true;
  tasks.Step(2);
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace Velmora
