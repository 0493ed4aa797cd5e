/*
 * Drives a coroutine from outside: the first Step starts it, and later ones check the wait
 * recorded in its promise and resume it once that wait is over. An await only records what to wait
 * for; the deadline is set here after the resume. A child task lives in its parent's promise, is
 * stepped through it and is destroyed with it.
 */
#include "core/Task.h"

#include <exception>
#include <stdexcept>

namespace Velmora {

void Task::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "unknown failure";
  }
  // An exception with an empty message still needs a text, since TaskList reads an empty one as
  // success.
  if (failure.empty()) failure = "unknown failure";
}

Task::Task(Task&& other) noexcept : _handle(other._handle), _started(other._started) { other._handle = {}; }

Task& Task::operator=(Task&& other) noexcept {
  if (this != &other) {
    if (_handle) _handle.destroy();
    _handle = other._handle;
    _started = other._started;
    other._handle = {};
  }
  return *this;
}

Task::~Task() {
  if (_handle) _handle.destroy();
}

bool Task::Done() const { return !_handle || _handle.done(); }

const std::string& Task::FailureText() const {
  static const std::string none;
  return _handle ? _handle.promise().failure : none;
}

bool Task::WaitIsOver(double now) {
  auto& p = _handle.promise();
  switch (p.wait) {
    case promise_type::Wait::None:
    case promise_type::Wait::Frame: return true;
    case promise_type::Wait::Seconds: return now >= p.deadline;
    case promise_type::Wait::Until: return p.condition == nullptr || !*p.condition || (*p.condition)();
    // This check itself advances the child; the parent resumes in the same step that finishes it.
    case promise_type::Wait::Child: return !p.child || !p.child->Step(now);
  }
  return true;
}

// Resumes once, then arms the new wait. A child task starts at once, as a
// nested task does, and when it finishes in that same step the parent goes on.
void Task::ResumeAndArm(double now) {
  while (true) {
    auto& p = _handle.promise();
    p.wait = promise_type::Wait::None;
    p.child.reset();
    p.condition = nullptr;
    _handle.resume();
    if (_handle.done()) return;
    // Counts from this step's time: 0.5 seconds armed at 10.0 ends at the first step from 10.5 on.
    if (p.wait == promise_type::Wait::Seconds) p.deadline = now + p.seconds;
    if (p.wait != promise_type::Wait::Child) return;
    if (p.child->Step(now)) return;
  }
}

bool Task::Step(double now) {
  if (Done()) return false;
  if (!_started) {
    _started = true;
    ResumeAndArm(now);
  } else if (WaitIsOver(now)) {
    ResumeAndArm(now);
  }
  return !Done();
}

}  // namespace Velmora
