#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Task.h"
#include "scene/Geometry.h"

namespace Velmora::Scene {

class Runtime;

// The element kinds the front end knows how to show. Screens and rows are
// plain nodes (or derive from an element kind) and keep its kind.
enum class NodeKind { Node, Label, Image, InputField, Button, Toggle, Dropdown, ScrollList, VerticalList };
std::string_view KindName(NodeKind kind);

// One element of the scene: a name, an active flag, a layout rectangle, a
// scale and a z rotation, and owned, ordered children.
//
// A node belongs to a Runtime once it is in its tree: AddChild builds the
// child, attaches it, and returns it. A node built while detached (children
// made in a constructor) joins the runtime with its parent.
//
// Lifecycle hooks, called by the runtime: OnEnable / OnDisable whenever the
// node becomes active / inactive in hierarchy (also through an ancestor),
// Start once before the first frame in which it is active in hierarchy, and
// Update every frame while it is active in hierarchy.
//
// Layout: anchors are fractions of the parent's rectangle, (0, 0) its
// top-left and (1, 1) its bottom-right corner; offsetMin moves this node's
// top-left corner from the anchorMin point and offsetMax its bottom-right
// corner from the anchorMax point. The pivot, a fraction of the node's own
// rectangle, is the point that stays fixed when the size changes and about
// which the scale and rotation apply. A new node is a zero-size point at its
// parent's top-left corner with a centred pivot.
class Node {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Identity.
  const std::string& Name() const { return _name; }
  void SetName(std::string name);
  // Unique within its runtime, never reused; 0 while detached.
  std::uint64_t Id() const { return _id; }
  virtual NodeKind Kind() const { return NodeKind::Node; }
  std::string_view KindName() const { return Scene::KindName(Kind()); }

  // Tree.
  template <class T = Node, class... Args>
  T* AddChild(std::string name, Args&&... args) {
    auto child = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = child.get();
    Attach(std::move(child), std::move(name));
    return raw;
  }
  Node* Parent() const { return _parent; }
  // Children in order, destroyed ones included until they are released.
  std::size_t ChildCount() const { return _children.size(); }
  Node* Child(std::size_t index) const;
  // The first child with that name.
  Node* FindChild(std::string_view name) const;
  // The first descendant with that name, depth first, parents before children.
  Node* FindDescendant(std::string_view name) const;
  // "A/B/C": A is a child of this node, each further name the first
  // descendant of the previous match with that name. Empty names match none.
  Node* Find(std::string_view path) const;
  template <class T>
  T* FindAs(std::string_view path) const {
    return dynamic_cast<T*>(Find(path));
  }
  // Names from the first node below the root down to this one, joined by '/'.
  std::string Path() const;
  // Takes the node and its subtree out of the scene: they become inactive at
  // once (OnDisable runs), their delayed calls, tweens and tasks are dropped,
  // and the runtime releases them at the end of the current or next frame.
  // The root is never destroyed.
  void Destroy();
  bool IsDestroyed() const { return _destroyed; }
  Runtime* GetRuntime() const { return _runtime; }

  // Activation.
  bool ActiveSelf() const { return _activeSelf; }
  // Active, and every ancestor up to the scene root too. A detached node is
  // never active in hierarchy.
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);
  // Whether taps reach the buttons under this node; a screen on its way out
  // says no. A button asks each of its ancestors.
  virtual bool TakesTaps() const { return true; }

  // Layout rectangle.
  Vec2 AnchorMin() const { return _anchorMin; }
  Vec2 AnchorMax() const { return _anchorMax; }
  Vec2 OffsetMin() const { return _offsetMin; }
  Vec2 OffsetMax() const { return _offsetMax; }
  Vec2 Pivot() const { return _pivot; }
  void SetAnchors(Vec2 min, Vec2 max);
  void SetOffsets(Vec2 min, Vec2 max);
  void SetOffsetMin(Vec2 offset);
  void SetOffsetMax(Vec2 offset);
  void SetPivot(Vec2 pivot);
  // Anchored at the parent's top-left corner: top-left at (x, y), that size.
  void SetRect(float x, float y, float width, float height);
  // Fills the parent, less the margins.
  void Stretch(Padding margins = {});
  // Full parent width (less left/right), `height` high, `top` below the
  // parent's top edge; StretchBottom measures from the bottom edge.
  void StretchTop(float top, float height, float left = 0, float right = 0);
  void StretchBottom(float bottom, float height, float left = 0, float right = 0);
  // Where the pivot sits relative to the anchors' reference point.
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);
  // The actual width and height; setting them keeps the anchors and the
  // pivot point where they are.
  Vec2 Size() const;
  void SetSize(Vec2 size);
  void SetWidth(float width);
  void SetHeight(float height);
  // Relative to the parent's top-left corner.
  Rect LocalRect() const;
  // In the scene's reference units (the root is 0, 0, 1080, 1920); scale and
  // rotation are not applied.
  Rect ComputedRect() const;

  Vec3 Scale() const { return _scale; }
  void SetScale(Vec3 scale);
  void SetScaleX(float x);
  // Degrees about the z axis, clockwise on screen.
  float RotationZ() const { return _rotationZ; }
  void SetRotationZ(float degrees);

  // The runtime's services for this node as owner; they do nothing (or
  // refuse) while the node is detached.
  void Invoke(std::string name, double delaySeconds, std::function<void()> call);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;
  bool StartTask(Task task);

  // Change tracking for the front end: Revision moves with every change of
  // this node, LayoutRevision with changes of its rectangle, ChildrenRevision
  // when children are added or destroyed.
  std::uint64_t Revision() const { return _revision; }
  std::uint64_t LayoutRevision() const { return _layoutRevision; }
  std::uint64_t ChildrenRevision() const { return _childrenRevision; }

 protected:
  virtual void Start() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Update(double dt) { (void)dt; }

  // Element kinds call it after changing a property the front end shows.
  void MarkChanged();

  // For containers that arrange their children (VerticalList).
  virtual void OnChildAdded(Node& child) { (void)child; }
  virtual void OnChildActiveChanged(Node& child) { (void)child; }
  virtual void OnChildLayoutChanged(Node& child) { (void)child; }
  // Asks the runtime to call PerformLayout in its next layout pass.
  void RequestLayout();
  virtual void PerformLayout() {}

 private:
  friend class Runtime;

  void Attach(std::unique_ptr<Node> child, std::string name);
  void Bind(Runtime* runtime);
  void RefreshHierarchyState();
  void MarkLayoutChanged();
  void MarkDestroyed(std::vector<Node*>& newlyDestroyed);
  void SetOffsetsQuietly(Vec2 min, Vec2 max);
  Rect RectIn(Vec2 parentSize) const;
  bool IsSceneRoot() const;

  std::string _name;
  std::uint64_t _id = 0;
  Runtime* _runtime = nullptr;
  Node* _parent = nullptr;
  std::vector<std::unique_ptr<Node>> _children;

  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _started = false;
  bool _startQueued = false;
  bool _changeQueued = false;
  bool _layoutQueued = false;
  bool _ownsTasks = false;
  bool _destroyed = false;

  Vec2 _anchorMin{0, 0};
  Vec2 _anchorMax{0, 0};
  Vec2 _offsetMin{0, 0};
  Vec2 _offsetMax{0, 0};
  Vec2 _pivot{0.5f, 0.5f};
  Vec3 _scale{1, 1, 1};
  float _rotationZ = 0;

  std::uint64_t _revision = 0;
  std::uint64_t _layoutRevision = 0;
  std::uint64_t _childrenRevision = 0;
};

}  // namespace Velmora::Scene
