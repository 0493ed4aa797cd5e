#pragma once

#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "scene/Node.h"

namespace Velmora::Scene {

// The objects a scene holds one of (the controller, the menu manager), by
// type. It belongs to one runtime; nothing in it is static. An entry whose
// node is destroyed is forgotten.
class Registry {
 public:
  template <class T>
  void Set(T* object) {
    if (!object) {
      _entries.erase(std::type_index(typeid(T)));
      return;
    }
    const Node* node = nullptr;
    if constexpr (std::is_base_of_v<Node, T>) node = object;
    _entries[std::type_index(typeid(T))] = {static_cast<void*>(object), node};
  }

  template <class T>
  T* Get() const {
    auto it = _entries.find(std::type_index(typeid(T)));
    return it == _entries.end() ? nullptr : static_cast<T*>(it->second.object);
  }

  void Forget(const Node* node) {
    std::erase_if(_entries, [node](const auto& entry) { return entry.second.node == node; });
  }

 private:
  struct Entry {
    void* object;
    const Node* node;
  };
  std::unordered_map<std::type_index, Entry> _entries;
};

}  // namespace Velmora::Scene
