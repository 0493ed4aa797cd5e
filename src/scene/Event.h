#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Velmora::Scene {

// A list of listeners raised together, in the order they were added. A
// listener may add or remove listeners while the event is raised; the
// change counts from the next raise.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = std::size_t;

  ListenerId AddListener(Listener listener) {
    _listeners.push_back({++_lastId, std::move(listener)});
    return _lastId;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { _listeners.clear(); }
  std::size_t ListenerCount() const { return _listeners.size(); }

  void Invoke(Args... args) const {
    const auto snapshot = _listeners;
    for (const auto& entry : snapshot) {
      if (entry.listener) entry.listener(args...);
    }
  }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
  };
  std::vector<Entry> _listeners;
  ListenerId _lastId = 0;
};

}  // namespace Velmora::Scene
