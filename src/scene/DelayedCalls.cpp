/*
 * Holds delayed calls in one list and runs those that are due. Cancelling and running only mark
 * entries as done; Sweep erases them, but not during a run, because RunDue holds indices into the
 * list. Due times and `now` must come from the same clock.
 */
#include "scene/DelayedCalls.h"

#include <algorithm>

namespace Velmora::Scene {

// The owner serves only as a key and is not dereferenced. Nothing here notices when it goes away,
// so its calls must be cancelled by then. Empty functions are dropped, which lets RunDue call
// without a check.
void DelayedCalls::Schedule(const Node* owner, std::string name, double dueTime, std::function<void()> call) {
  if (!call) return;
  _entries.push_back({owner, std::move(name), dueTime, _nextSerial++, std::move(call)});
}

void DelayedCalls::Cancel(const Node* owner, std::string_view name) {
  for (auto& e : _entries) {
    if (e.owner == owner && e.name == name) e.done = true;
  }
  Sweep();
}

void DelayedCalls::Cancel(const Node* owner) {
  for (auto& e : _entries) {
    if (e.owner == owner) e.done = true;
  }
  Sweep();
}

bool DelayedCalls::IsPending(const Node* owner, std::string_view name) const {
  return std::any_of(_entries.begin(), _entries.end(),
                     [&](const Entry& e) { return !e.done && e.owner == owner && e.name == name; });
}

std::size_t DelayedCalls::Count() const {
  return static_cast<std::size_t>(
      std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.done; }));
}

void DelayedCalls::RunDue(double now) {
  // A RunDue made from inside a running call returns at once and leaves the work to the outer run.
  if (_running) return;
  _running = true;
  std::vector<std::size_t> due;
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    if (!_entries[i].done && _entries[i].dueTime <= now + kTimeTolerance) due.push_back(i);
  }
  std::sort(due.begin(), due.end(), [this](std::size_t a, std::size_t b) {
    const Entry& x = _entries[a];
    const Entry& y = _entries[b];
    return x.dueTime != y.dueTime ? x.dueTime < y.dueTime : x.serial < y.serial;
  });
  // Entries are only appended while calls run, so the indices stay valid;
  // each is looked up again because a call may cancel a later one.
  for (std::size_t index : due) {
    if (_entries[index].done) continue;
    // Marked first, so the call no longer counts as pending while it runs and may schedule its own
    // key again. It is moved out because such scheduling can reallocate _entries under the running
    // function.
    _entries[index].done = true;
    auto call = std::move(_entries[index].call);
    call();
  }
  _running = false;
  Sweep();
}

void DelayedCalls::Sweep() {
  if (_running) return;
  std::erase_if(_entries, [](const Entry& e) { return e.done; });
}

}  // namespace Velmora::Scene
