#pragma once

#include "scene/Runtime.h"

namespace Velmora {

// A component with one instance per scene. Instance looks in the scene's
// registry, then for a node of type T in the tree, and makes one (a node
// named "Controller") when there is none. A second T that starts in a scene
// that already has one destroys itself.
template <class T>
class Singleton : public Scene::Node {
 public:
  static T& Instance(Scene::Runtime& runtime) {
    if (T* registered = runtime.Get<T>()) return *registered;
    T* found = runtime.FindFirst<T>();
    if (found == nullptr) found = runtime.Root().AddChild<T>("Controller");
    runtime.Set<T>(found);
    return *found;
  }

 protected:
  void Start() override {
    Scene::Runtime* runtime = GetRuntime();
    if (runtime == nullptr) return;
    T* registered = runtime->Get<T>();
    if (registered == nullptr) {
      runtime->Set<T>(static_cast<T*>(this));
    } else if (registered != this) {
      Destroy();
    }
  }
};

}  // namespace Velmora
