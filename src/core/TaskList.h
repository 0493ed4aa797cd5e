#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/Task.h"

namespace Velmora {

// The running tasks of a scene (or of a test). Start runs a task at once up
// to its first wait, as starting a nested job does; Step advances every task
// that existed when the frame began, once. Tasks belong to an owner and stop
// with it.
class TaskList {
 public:
  using Owner = const void*;

  void Start(Task task, Owner owner, double now);
  // Marks the beginning of a frame: the next Step leaves alone the tasks
  // started after this call, so a task started earlier in the same frame
  // (by a delayed call, say) waits for the next frame as its NextFrame says.
  // Without it, Step advances every task that existed when Step began.
  void BeginFrame();
  void Step(double now);
  // Ends every task of the owner; safe from inside one of them.
  void StopOwnedBy(Owner owner);
  bool HasTasks(Owner owner) const;
  std::size_t Count() const;

  // Called with the failure text of a task that ended on an exception.
  std::function<void(const std::string&)> onFailure;

 private:
  struct Entry {
    Task task;
    Owner owner;
    std::uint64_t serial = 0;
    bool stopped = false;
  };
  void Report(const Entry& entry);
  void Sweep();

  std::vector<Entry> _entries;
  int _depth = 0;  // > 0 while a task runs; removal waits until it is over
  std::uint64_t _nextSerial = 0;
  std::uint64_t _frameMark = 0;  // serials below it belong to earlier frames
  bool _frameMarked = false;
};

}  // namespace Velmora
