/*
 * Keeps running tasks in a vector and steps them by index, since a task may start or stop others
 * while it runs. Stopping only marks an entry; Sweep erases marked entries once no task is
 * running, so indexes hold during a step. Serials tell tasks of earlier frames from new ones.
 */
#include "core/TaskList.h"

#include <algorithm>

namespace Velmora {

void TaskList::Report(const Entry& entry) {
  if (onFailure && !entry.task.FailureText().empty()) onFailure(entry.task.FailureText());
}

void TaskList::Start(Task task, Owner owner, double now) {
  if (!task.Valid()) return;
  _entries.push_back({std::move(task), owner, _nextSerial++});
  const std::size_t index = _entries.size() - 1;
  ++_depth;
  // Step through a temporary: the task may start others and move the vector.
  Task running = std::move(_entries[index].task);
  running.Step(now);
  _entries[index].task = std::move(running);
  --_depth;
  if (_entries[index].task.Done()) {
    Report(_entries[index]);
    _entries[index].stopped = true;
  }
  Sweep();
}

void TaskList::BeginFrame() {
  // With the next serial at 5, the coming Step advances tasks 0 to 4 and skips a task started
  // later as 5.
  _frameMark = _nextSerial;
  _frameMarked = true;
}

void TaskList::Step(double now) {
  const std::uint64_t limit = _frameMarked ? _frameMark : _nextSerial;
  _frameMarked = false;
  const std::size_t count = _entries.size();
  // The count is taken before the loop, so entries appended by a running task are not visited.
  for (std::size_t i = 0; i < count && i < _entries.size(); ++i) {
    if (_entries[i].stopped || _entries[i].serial >= limit) continue;
    ++_depth;
    Task running = std::move(_entries[i].task);
    running.Step(now);
    _entries[i].task = std::move(running);
    --_depth;
    if (_entries[i].task.Done()) {
      Report(_entries[i]);
      _entries[i].stopped = true;
    }
  }
  Sweep();
}

void TaskList::StopOwnedBy(Owner owner) {
  for (auto& entry : _entries) {
    // Erasing here could destroy the coroutine that is making this call.
    if (entry.owner == owner) entry.stopped = true;
  }
  Sweep();
}

bool TaskList::HasTasks(Owner owner) const {
  return std::any_of(_entries.begin(), _entries.end(),
                     [owner](const Entry& e) { return e.owner == owner && !e.stopped; });
}

std::size_t TaskList::Count() const {
  return static_cast<std::size_t>(
      std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.stopped; }));
}

void TaskList::Sweep() {
  // A nested Start or stop leaves the erasing to the outermost call.
  if (_depth > 0) return;
  _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.stopped; }),
                 _entries.end());
}

}  // namespace Velmora
