#pragma once

#include <cstddef>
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
    bool stopped = false;
  };
  void Report(const Entry& entry);
  void Sweep();

  std::vector<Entry> _entries;
  int _depth = 0;  // > 0 while a task runs; removal waits until it is over
};

}  // namespace Velmora
