/*
 * Drives the scene's frames and keeps the queues through which nodes ask for work: changes,
 * starts, layouts and releases. Flags on each node keep it from being queued twice for the first
 * three. A node destroyed during a frame is flagged at once but freed only at the end of Tick,
 * after its pointer has left the queues, so loops and hooks in between can still hold it.
 */
#include "scene/Runtime.h"

#include <algorithm>
#include <string>

namespace Velmora::Scene {
namespace {

int Depth(const Node& node) {
  int depth = 0;
  for (const Node* n = node.Parent(); n; n = n->Parent()) ++depth;
  return depth;
}

// Containers inside containers settle in a few rounds; more means two of
// them keep moving each other.
constexpr int kMaxLayoutRounds = 64;

}  // namespace

Runtime::Runtime(const Clock* wallClock, Log* log)
    : _log(log ? *log : NullLog::Instance()), _wallClock(wallClock), _root(std::make_unique<Node>()) {
  _root->_name = "Root";
  _root->Bind(this);
  _root->SetRect(0, 0, kReferenceWidth, kReferenceHeight);
  // Needs the runtime pointer set by Bind: the root counts as active only because it is recognised
  // as this runtime's root.
  _root->RefreshHierarchyState();
  _tasks.onFailure = [this](const std::string& text) { _log.Error("Scene task failed: " + text); };
}

// Tasks, tweens and delayed calls go before the nodes they point at.
Runtime::~Runtime() {
  _tasks = TaskList();
  _tweens = Tweener();
  _delayedCalls = DelayedCalls();
  _changed.clear();
  _startQueue.clear();
  _layoutQueue.clear();
  _doomed.clear();
  _root.reset();
}

// At zero the running time stands still, so calls due later wait, while Update still runs each
// frame with a dt of 0.
void Runtime::SetTimeScale(double scale) { _timeScale = scale < 0 ? 0 : scale; }

const Clock& Runtime::WallClock() const { return _wallClock ? *_wallClock : SystemClock::Default(); }

// ---------------------------------------------------------------- frame

void Runtime::Tick(double dt) {
  if (_ticking) {
    _log.Warning("Scene frame started inside a frame; ignored");
    return;
  }
  _ticking = true;
  if (dt < 0) dt = 0;
  _unscaledDeltaTime = dt;
  _deltaTime = dt * _timeScale;
  _unscaledTime += _unscaledDeltaTime;
  _time += _deltaTime;
  ++_frameCount;
  _tasks.BeginFrame();

  _delayedCalls.RunDue(_time);
  _tweens.Step(_deltaTime);
  _tasks.Step(_time);
  // Starts come before updates, so a node switched on by a call, tween or task above gets both
  // Start and Update in this frame.
  RunStarts();
  RunUpdates(*_root, _deltaTime);

  ApplyPendingLayout();
  // Last, because the steps above walk child lists that must not shrink under them.
  ReleaseDestroyed();
  _ticking = false;
}

void Runtime::RunStarts() {
  // Start may make nodes whose Start then runs in this same pass.
  for (std::size_t i = 0; i < _startQueue.size(); ++i) {
    Node* node = _startQueue[i];
    // Cleared even when Start is skipped, so a node that went inactive in the meantime is queued
    // again the next time it is enabled.
    node->_startQueued = false;
    if (node->_started || node->_destroyed || !node->_activeInHierarchy) continue;
    node->_started = true;
    node->Start();
  }
  _startQueue.clear();
}

void Runtime::RunUpdates(Node& node, double dt) {
  if (!node._activeInHierarchy) return;
  // A node switched on during this walk has not had its Start yet and waits for the next frame.
  if (node._started) node.Update(dt);
  // By index: a hook may add children (destroyed ones stay until the end).
  for (std::size_t i = 0; i < node._children.size(); ++i) RunUpdates(*node._children[i], dt);
}

void Runtime::ApplyPendingLayout() {
  for (int round = 0; round < kMaxLayoutRounds && !_layoutQueue.empty(); ++round) {
    std::vector<Node*> batch;
    // Requests made during a round collect in the emptied queue and form the next round.
    batch.swap(_layoutQueue);
    // Deeper nodes go first, so an outer container measures inner ones already laid out; equal
    // depths keep their request order.
    std::stable_sort(batch.begin(), batch.end(), [](const Node* a, const Node* b) { return Depth(*a) > Depth(*b); });
    for (Node* node : batch) {
      if (!node->_layoutQueued) continue;
      // Cleared before the call, so a request made while laying out counts for the next round.
      node->_layoutQueued = false;
      if (!node->_destroyed) node->PerformLayout();
    }
  }
  if (!_layoutQueue.empty()) {
    _log.Warning("Scene layout did not settle");
    // A flag left set would make RequestLayout refuse the node from then on.
    for (Node* node : _layoutQueue) node->_layoutQueued = false;
    _layoutQueue.clear();
  }
}

void Runtime::ReleaseDestroyed() {
  if (_doomed.empty()) return;
  auto gone = [](const Node* n) { return n->_destroyed; };
  auto dropFlagged = [&](std::vector<Node*>& list) { std::erase_if(list, gone); };
  dropFlagged(_changed);
  dropFlagged(_startQueue);
  dropFlagged(_layoutQueue);
  // Only the topmost destroyed nodes are taken from their parents; their
  // destroyed descendants go with them.
  std::vector<Node*> top;
  for (Node* node : _doomed) {
    // All checks are done before anything is freed, since they read the parents. If a child and
    // then its parent are destroyed in one frame, both are listed, but only the parent is taken
    // out.
    if (!node->_parent->_destroyed) top.push_back(node);
  }
  _doomed.clear();
  for (Node* node : top) {
    std::erase_if(node->_parent->_children, [node](const auto& c) { return c.get() == node; });
  }
}

// ---------------------------------------------------------------- services

void Runtime::Invoke(const Node* owner, std::string name, double delaySeconds, std::function<void()> call) {
  if (owner && owner->_destroyed) return;
  // Negative delays count as zero. The due time is in running time, so the time scale stretches or
  // shortens the wait.
  _delayedCalls.Schedule(owner, std::move(name), _time + std::max(0.0, delaySeconds), std::move(call));
}

void Runtime::CancelInvoke(const Node* owner, std::string_view name) { _delayedCalls.Cancel(owner, name); }

void Runtime::CancelInvoke(const Node* owner) { _delayedCalls.Cancel(owner); }

bool Runtime::IsInvoking(const Node* owner, std::string_view name) const {
  return _delayedCalls.IsPending(owner, name);
}

bool Runtime::StartTask(Node* node, Task task) {
  if (!node || node->_runtime != this || !node->_activeInHierarchy) return false;
  // Set before Start, which runs the task up to its first wait: if that part switches the node
  // off, NoteDisabled must find the flag.
  node->_ownsTasks = true;
  _tasks.Start(std::move(task), static_cast<const void*>(node), _time);
  return true;
}

// ---------------------------------------------------------------- changes

SceneChanges Runtime::TakeChanges() {
  SceneChanges changes;
  changes.changed.reserve(_changed.size());
  for (Node* node : _changed) {
    // Lets the next change queue the node again. Destroyed nodes are left out of the pointers and
    // reported by id.
    node->_changeQueued = false;
    if (!node->_destroyed) changes.changed.push_back(node);
  }
  _changed.clear();
  changes.destroyed.swap(_destroyedIds);
  return changes;
}

void Runtime::NoteChange(Node& node) {
  // The serial moves with every change, though the node is listed once until TakeChanges.
  ++_changeSerial;
  if (node._changeQueued) return;
  node._changeQueued = true;
  _changed.push_back(&node);
}

void Runtime::NoteEnabled(Node& node) {
  if (node._started || node._startQueued) return;
  node._startQueued = true;
  _startQueue.push_back(&node);
}

void Runtime::NoteDisabled(Node& node) {
  if (!node._ownsTasks) return;
  node._ownsTasks = false;
  _tasks.StopOwnedBy(static_cast<const void*>(&node));
}

void Runtime::NoteDestroyed(Node& node, const std::vector<Node*>& subtree) {
  ++_changeSerial;
  // Only the top of the subtree is listed for release, while the ids of all its nodes are kept, as
  // they outlive the pointers.
  _doomed.push_back(&node);
  // Nothing may call back into a node once it is released.
  for (Node* n : subtree) {
    _delayedCalls.Cancel(n);
    _tweens.Cancel(n);
    if (n->_ownsTasks) {
      n->_ownsTasks = false;
      _tasks.StopOwnedBy(static_cast<const void*>(n));
    }
    _registry.Forget(n);
    _destroyedIds.push_back(n->_id);
  }
}

void Runtime::RequestLayout(Node& node) {
  if (node._layoutQueued || node._destroyed) return;
  node._layoutQueued = true;
  _layoutQueue.push_back(&node);
}

}  // namespace Velmora::Scene
