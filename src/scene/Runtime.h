#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Clock.h"
#include "core/Log.h"
#include "core/TaskList.h"
#include "scene/DelayedCalls.h"
#include "scene/Node.h"
#include "scene/Registry.h"
#include "scene/Tweener.h"

namespace Velmora::Scene {

// What changed in the scene since the front end last asked.
struct SceneChanges {
  // Nodes whose properties, rectangle or children changed, or that are new;
  // a parent comes before the new nodes below it.
  std::vector<Node*> changed;
  // Ids of nodes taken out of the scene (their pointers must not be kept).
  std::vector<std::uint64_t> destroyed;
};

// One scene: its root node, its frame loop and the services its nodes use.
// Nothing is shared between runtimes.
//
// Tick(dt) runs, in this order:
//   1. due delayed calls,
//   2. tween steps,
//   3. resumable tasks,
//   4. per-frame hooks: Start of the nodes newly active in hierarchy, then
//      Update of every started node active in hierarchy, parents first,
// then the pending layout of containers, and releases destroyed nodes.
class Runtime {
 public:
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;

  // `wallClock` is what screens read for the date and time shown to the
  // driver; the system clock when none is given. Tick does not move it.
  explicit Runtime(const Clock* wallClock = nullptr, Log* log = nullptr);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Node& Root() { return *_root; }
  const Node& Root() const { return *_root; }
  // See Node::Find: the first name is a child of the root.
  Node* Find(std::string_view path) const { return _root->Find(path); }
  template <class T>
  T* FindAs(std::string_view path) const {
    return dynamic_cast<T*>(Find(path));
  }

  // Frames and time. Time() is the scene's running time, the sum of the
  // frames' dt times the time scale; UnscaledTime() the plain sum of dt.
  void Tick(double dt);
  double Time() const { return _time; }
  double UnscaledTime() const { return _unscaledTime; }
  double DeltaTime() const { return _deltaTime; }
  double UnscaledDeltaTime() const { return _unscaledDeltaTime; }
  std::uint64_t FrameCount() const { return _frameCount; }
  double TimeScale() const { return _timeScale; }
  void SetTimeScale(double scale);
  const Clock& WallClock() const;

  // Delayed calls: each runs once, in the first frame whose running time
  // reaches Time() + delaySeconds (never in the frame phase that made it).
  // They run even while the owner is inactive and are dropped when it is
  // destroyed.
  void Invoke(const Node* owner, std::string name, double delaySeconds, std::function<void()> call);
  void CancelInvoke(const Node* owner, std::string_view name);
  void CancelInvoke(const Node* owner);
  bool IsInvoking(const Node* owner, std::string_view name) const;

  // Starts a task owned by `node`, at once up to its first wait; refused
  // (false) when the node is not active in hierarchy. The task stops when
  // its owner becomes inactive in hierarchy or is destroyed, and is not
  // started again when the owner comes back.
  bool StartTask(Node* node, Task task);
  // The scene's task list, for tasks owned by objects that are not nodes.
  TaskList& Tasks() { return _tasks; }

  Tweener& Tweens() { return _tweens; }

  // The scene's single objects by type.
  template <class T>
  void Set(T* object) {
    _registry.Set<T>(object);
  }
  template <class T>
  T* Get() const {
    return _registry.Get<T>();
  }
  // The first node of type T, depth first from the root, parents first.
  template <class T>
  T* FindFirst() const {
    return FindFirstIn<T>(*_root);
  }

  // Set by the front end while the on-screen keyboard covers the screen.
  bool SoftKeyboardVisible() const { return _softKeyboardVisible; }
  void SetSoftKeyboardVisible(bool visible) { _softKeyboardVisible = visible; }

  // Change tracking: ChangeSerial moves with every change in the scene, so a
  // frame without changes costs one comparison; TakeChanges hands over what
  // changed and starts a new round.
  std::uint64_t ChangeSerial() const { return _changeSerial; }
  bool HasChanges() const { return !_changed.empty() || !_destroyedIds.empty(); }
  SceneChanges TakeChanges();

  // Lays out now every container with pending layout changes, inner ones
  // first (the same pass that ends each frame).
  void ApplyPendingLayout();

 private:
  friend class Node;

  template <class T>
  static T* FindFirstIn(Node& node) {
    if (node.IsDestroyed()) return nullptr;
    if (auto* match = dynamic_cast<T*>(&node)) return match;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
      if (T* found = FindFirstIn<T>(*node.Child(i))) return found;
    }
    return nullptr;
  }

  // Called by nodes.
  std::uint64_t NextNodeId() { return ++_lastNodeId; }
  void NoteChange(Node& node);
  void NoteEnabled(Node& node);
  void NoteDisabled(Node& node);
  void NoteDestroyed(Node& node, const std::vector<Node*>& subtree);
  void RequestLayout(Node& node);

  void RunStarts();
  void RunUpdates(Node& node, double dt);
  void ReleaseDestroyed();

  Log& _log;
  const Clock* _wallClock;
  std::unique_ptr<Node> _root;
  TaskList _tasks;
  Tweener _tweens;
  DelayedCalls _delayedCalls;
  Registry _registry;

  double _time = 0;
  double _unscaledTime = 0;
  double _deltaTime = 0;
  double _unscaledDeltaTime = 0;
  double _timeScale = 1;
  std::uint64_t _frameCount = 0;
  bool _softKeyboardVisible = false;
  bool _ticking = false;

  std::uint64_t _lastNodeId = 0;
  std::uint64_t _changeSerial = 0;
  std::vector<Node*> _changed;
  std::vector<std::uint64_t> _destroyedIds;
  std::vector<Node*> _startQueue;
  std::vector<Node*> _layoutQueue;
  std::vector<Node*> _doomed;
};

}  // namespace Velmora::Scene
