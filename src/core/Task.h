#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <string>

namespace Velmora {

// What a task waits for between two of its steps.
struct NextFrame {};
struct WaitSeconds {
  double seconds;
};
// Holds a pointer to a condition the task keeps in a local variable. GCC 12
// destroys temporaries inside a co_await expression twice, so an awaitable
// must never own a closure: write
//   auto ready = [&] { return ...; };
//   co_await WaitUntil{&ready};
struct WaitUntil {
  const std::function<bool()>* condition;
};

// A resumable task: a C++20 coroutine advanced once per frame by its runner
// (see TaskList). Inside, `co_await NextFrame{}` ends this frame's step,
// `co_await WaitSeconds{s}` sleeps, `co_await WaitUntil{&f}` waits for f() to
// hold (f a local std::function), and `co_await otherTask()` runs another
// task to its end first.
// Exceptions never leave a task: one that escapes ends it, and FailureText()
// tells why.
class Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& other) noexcept;
  Task& operator=(Task&& other) noexcept;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task();

  bool Valid() const { return static_cast<bool>(_handle); }
  bool Done() const;
  // Advances the task at time `now` (seconds): the first call runs it up to
  // its first wait; later calls resume it when its wait is over. Returns true
  // while there is more to do.
  bool Step(double now);
  const std::string& FailureText() const;

 private:
  explicit Task(Handle handle) : _handle(handle) {}
  void ResumeAndArm(double now);
  bool WaitIsOver(double now);

  Handle _handle;
  bool _started = false;
};

struct Task::promise_type {
  enum class Wait { None, Frame, Seconds, Until, Child };

  Wait wait = Wait::None;
  double seconds = 0;
  double deadline = 0;
  const std::function<bool()>* condition = nullptr;
  std::unique_ptr<Task> child;
  std::string failure;

  Task get_return_object() { return Task(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();

  std::suspend_always await_transform(NextFrame) {
    wait = Wait::Frame;
    return {};
  }
  std::suspend_always await_transform(WaitSeconds w) {
    wait = Wait::Seconds;
    seconds = w.seconds;
    return {};
  }
  std::suspend_always await_transform(WaitUntil w) {
    wait = Wait::Until;
    condition = w.condition;
    return {};
  }
  std::suspend_always await_transform(Task&& task) {
    wait = Wait::Child;
    child = std::make_unique<Task>(std::move(task));
    return {};
  }
};

}  // namespace Velmora
