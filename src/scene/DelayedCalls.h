#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Scene {

class Node;

// Calls to run once at a later time, keyed by (owner, name). Several calls
// may share a key; cancelling the key drops them all.
class DelayedCalls {
 public:
  // Tolerance of the due-time test, so that frame times summed in binary
  // still reach a due time written in decimal (ten steps of 0.1 reach 1.0).
  static constexpr double kTimeTolerance = 1e-9;

  void Schedule(const Node* owner, std::string name, double dueTime, std::function<void()> call);
  void Cancel(const Node* owner, std::string_view name);
  void Cancel(const Node* owner);
  bool IsPending(const Node* owner, std::string_view name) const;
  std::size_t Count() const;

  // Runs, in order of due time (then of scheduling), the calls that were
  // scheduled before this run began and are due at `now`. A call scheduled
  // from inside one of them waits for a later run.
  void RunDue(double now);

 private:
  struct Entry {
    const Node* owner;
    std::string name;
    double dueTime;
    std::uint64_t serial;
    std::function<void()> call;
    bool done = false;
  };
  void Sweep();

  std::vector<Entry> _entries;
  std::uint64_t _nextSerial = 0;
  bool _running = false;
};

}  // namespace Velmora::Scene
