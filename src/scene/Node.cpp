/*
 * Keeps the tree of nodes, their activation and their rectangles, and passes every change on to
 * the runtime. Attach links a child in, Bind hands it and its subtree to the runtime, and
 * RefreshHierarchyState spreads activation and runs the hooks; SetActive and Destroy use the same
 * refresh. Rectangles are not cached but worked out from anchors and offsets on request, up the
 * parent chain. Layout setters end in MarkLayoutChanged, which also tells the parent, while the
 * other setters call MarkChanged alone.
 */
#include "scene/Node.h"

#include "scene/Runtime.h"

namespace Velmora::Scene {

std::string_view KindName(NodeKind kind) {
  switch (kind) {
    case NodeKind::Node: return "Node";
    case NodeKind::Label: return "Label";
    case NodeKind::Image: return "Image";
    case NodeKind::InputField: return "InputField";
    case NodeKind::Button: return "Button";
    case NodeKind::Toggle: return "Toggle";
    case NodeKind::Dropdown: return "Dropdown";
    case NodeKind::ScrollList: return "ScrollList";
    case NodeKind::VerticalList: return "VerticalList";
  }
  return "Node";
}

Node::Node() = default;

// Children go first, while this node is still whole; no hook runs and the
// runtime is not told (it is either releasing this node or going away).
Node::~Node() { _children.clear(); }

void Node::SetName(std::string name) {
  if (name == _name) return;
  _name = std::move(name);
  MarkChanged();
}

// ---------------------------------------------------------------- tree

void Node::Attach(std::unique_ptr<Node> child, std::string name) {
  Node* raw = child.get();
  raw->_name = std::move(name);
  raw->_parent = this;
  _children.push_back(std::move(child));
  ++_childrenRevision;
  MarkChanged();
  // The parent is marked first, so it stands before the new child in the change list. The child is
  // bound before the hooks below, which may need the runtime, and becomes active last, after a
  // container has heard of it.
  if (_runtime) raw->Bind(_runtime);
  OnChildAdded(*raw);
  raw->RefreshHierarchyState();
}

// Numbers and reports this node before its children, which keeps parents ahead of new descendants
// in the runtime's change list.
void Node::Bind(Runtime* runtime) {
  _runtime = runtime;
  _id = runtime->NextNodeId();
  runtime->NoteChange(*this);
  for (auto& child : _children) child->Bind(runtime);
  // A layout asked for while detached (children made in a constructor) is
  // done once the node is in the scene.
  if (_layoutQueued) {
    // Cleared first, because the runtime ignores a request from a node whose flag is already set.
    _layoutQueued = false;
    runtime->RequestLayout(*this);
  }
}

Node* Node::Child(std::size_t index) const { return index < _children.size() ? _children[index].get() : nullptr; }

Node* Node::FindChild(std::string_view name) const {
  for (const auto& child : _children) {
    // Destroyed children stay in the list until they are released, so a replacement with the same
    // name can already stand beside one.
    if (!child->_destroyed && child->_name == name) return child.get();
  }
  return nullptr;
}

Node* Node::FindDescendant(std::string_view name) const {
  for (const auto& child : _children) {
    if (child->_destroyed) continue;
    if (child->_name == name) return child.get();
    // The search goes to the bottom of one child before it looks at the next: with children X and
    // B, where X also holds a B, the B inside X is found.
    if (Node* found = child->FindDescendant(name)) return found;
  }
  return nullptr;
}

// For "A/B/C", A is sought among the children, B anywhere below A, and C anywhere below that B. It
// never goes back to try a second B when the first has no C. A leading, doubled or trailing slash
// leaves an empty name and gives null.
Node* Node::Find(std::string_view path) const {
  const Node* current = this;
  bool first = true;
  while (true) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    if (name.empty()) return nullptr;
    current = first ? current->FindChild(name) : current->FindDescendant(name);
    if (!current) return nullptr;
    first = false;
    if (slash == std::string_view::npos) return const_cast<Node*>(current);
    path.remove_prefix(slash + 1);
  }
}

std::string Node::Path() const {
  // The top node adds no name, so a child of the root has just its own name as path, which Find on
  // the root accepts.
  if (!_parent || IsSceneRoot()) return {};
  const std::string above = _parent->Path();
  return above.empty() ? _name : above + "/" + _name;
}

bool Node::IsSceneRoot() const { return _runtime && &_runtime->Root() == this; }

void Node::Destroy() {
  if (_destroyed || !_parent) return;
  std::vector<Node*> newlyDestroyed;
  // The whole subtree is flagged before any hook runs, so lookups made from OnDisable no longer
  // find these nodes.
  MarkDestroyed(newlyDestroyed);
  RefreshHierarchyState();  // OnDisable through the subtree
  ++_parent->_childrenRevision;
  _parent->MarkChanged();
  _parent->OnChildActiveChanged(*this);
  if (_runtime) {
    // Comes after OnDisable, so tweens that a hook started for these nodes are dropped too. The
    // node stays in its parent's list until the runtime releases it.
    _runtime->NoteDestroyed(*this, newlyDestroyed);
  } else {
    // With no runtime to defer to, this deletes the node itself; nothing may touch its members
    // afterwards.
    std::erase_if(_parent->_children, [this](const auto& c) { return c.get() == this; });
  }
}

void Node::MarkDestroyed(std::vector<Node*>& newlyDestroyed) {
  // A part destroyed earlier was reported then, so each id reaches the runtime once.
  if (_destroyed) return;
  _destroyed = true;
  newlyDestroyed.push_back(this);
  for (auto& child : _children) child->MarkDestroyed(newlyDestroyed);
}

// ---------------------------------------------------------------- activation

void Node::SetActive(bool active) {
  if (active == _activeSelf || _destroyed) return;
  _activeSelf = active;
  MarkChanged();
  if (_parent) _parent->OnChildActiveChanged(*this);
  RefreshHierarchyState();
}

// Reads the parent's state afresh at each node, so a hook that switches
// nodes on or off while the change spreads leaves every node right.
void Node::RefreshHierarchyState() {
  const bool parentActive = _parent ? _parent->_activeInHierarchy : IsSceneRoot();
  const bool now = _activeSelf && parentActive && !_destroyed;
  // Nothing below can differ when this node's state stays the same, so the walk stops here.
  if (now == _activeInHierarchy) return;
  // Stored before the hook runs: StartTask called from OnEnable needs it to be true, and the
  // children read it as their parent's state.
  _activeInHierarchy = now;
  if (now) {
    if (_runtime) _runtime->NoteEnabled(*this);
    OnEnable();
  } else {
    if (_runtime) _runtime->NoteDisabled(*this);
    OnDisable();
  }
  // By index, since a hook may add children and so move the vector's storage.
  for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshHierarchyState();
}

// ---------------------------------------------------------------- layout

void Node::SetAnchors(Vec2 min, Vec2 max) {
  if (min == _anchorMin && max == _anchorMax) return;
  _anchorMin = min;
  _anchorMax = max;
  MarkLayoutChanged();
}

void Node::SetOffsets(Vec2 min, Vec2 max) {
  if (min == _offsetMin && max == _offsetMax) return;
  SetOffsetsQuietly(min, max);
  MarkLayoutChanged();
}

// Writes without reporting, so callers that change the anchors too can report once, when the
// rectangle is complete.
void Node::SetOffsetsQuietly(Vec2 min, Vec2 max) {
  _offsetMin = min;
  _offsetMax = max;
}

void Node::SetOffsetMin(Vec2 offset) { SetOffsets(offset, _offsetMax); }
void Node::SetOffsetMax(Vec2 offset) { SetOffsets(_offsetMin, offset); }

void Node::SetPivot(Vec2 pivot) {
  if (pivot == _pivot) return;
  _pivot = pivot;
  MarkLayoutChanged();
}

void Node::SetRect(float x, float y, float width, float height) {
  const bool same = _anchorMin == Vec2{0, 0} && _anchorMax == Vec2{0, 0} && _offsetMin == Vec2{x, y} &&
                    _offsetMax == Vec2{x + width, y + height};
  if (same) return;
  _anchorMin = _anchorMax = {0, 0};
  SetOffsetsQuietly({x, y}, {x + width, y + height});
  MarkLayoutChanged();
}

void Node::Stretch(Padding m) {
  // Far-side margins are negative because offsetMax is added to the parent's bottom-right corner:
  // a right margin of 20 in a parent 1080 wide puts the edge at 1060.
  const Vec2 amin{0, 0}, amax{1, 1}, omin{m.left, m.top}, omax{-m.right, -m.bottom};
  if (_anchorMin == amin && _anchorMax == amax && _offsetMin == omin && _offsetMax == omax) return;
  _anchorMin = amin;
  _anchorMax = amax;
  SetOffsetsQuietly(omin, omax);
  MarkLayoutChanged();
}

void Node::StretchTop(float top, float height, float left, float right) {
  const Vec2 amin{0, 0}, amax{1, 0}, omin{left, top}, omax{-right, top + height};
  if (_anchorMin == amin && _anchorMax == amax && _offsetMin == omin && _offsetMax == omax) return;
  _anchorMin = amin;
  _anchorMax = amax;
  SetOffsetsQuietly(omin, omax);
  MarkLayoutChanged();
}

void Node::StretchBottom(float bottom, float height, float left, float right) {
  // Both anchors lie on the parent's bottom edge, so offsets count upwards as negatives. With
  // bottom 30 and height 100 they are -130 and -30, which in a parent 1920 high spans 1790 to
  // 1890.
  const Vec2 amin{0, 1}, amax{1, 1}, omin{left, -bottom - height}, omax{-right, -bottom};
  if (_anchorMin == amin && _anchorMax == amax && _offsetMin == omin && _offsetMax == omax) return;
  _anchorMin = amin;
  _anchorMax = amax;
  SetOffsetsQuietly(omin, omax);
  MarkLayoutChanged();
}

Vec2 Node::AnchoredPosition() const {
  return {_offsetMin.x + (_offsetMax.x - _offsetMin.x) * _pivot.x,
          _offsetMin.y + (_offsetMax.y - _offsetMin.y) * _pivot.y};
}

void Node::SetAnchoredPosition(Vec2 position) {
  const Vec2 now = AnchoredPosition();
  // Both corners move by the same amount, which keeps the size. Offsets 0 to 100 with pivot 0.5
  // have their position at 50; setting 80 gives 30 to 130.
  const Vec2 d{position.x - now.x, position.y - now.y};
  SetOffsets({_offsetMin.x + d.x, _offsetMin.y + d.y}, {_offsetMax.x + d.x, _offsetMax.y + d.y});
}

Rect Node::RectIn(Vec2 parentSize) const {
  const float left = _anchorMin.x * parentSize.x + _offsetMin.x;
  const float top = _anchorMin.y * parentSize.y + _offsetMin.y;
  const float right = _anchorMax.x * parentSize.x + _offsetMax.x;
  const float bottom = _anchorMax.y * parentSize.y + _offsetMax.y;
  return {left, top, right - left, bottom - top};
}

Rect Node::LocalRect() const { return RectIn(_parent ? _parent->Size() : Vec2{0, 0}); }

Rect Node::ComputedRect() const {
  // With no parent the anchors count for nothing and the offsets alone make the rectangle, as they
  // do for the scene root.
  if (!_parent) return RectIn({0, 0});
  const Rect p = _parent->ComputedRect();
  Rect r = RectIn({p.width, p.height});
  r.x += p.x;
  r.y += p.y;
  return r;
}

Vec2 Node::Size() const {
  const Rect r = LocalRect();
  return {r.width, r.height};
}

// Shares the growth between the corners by the pivot. From width 100 to 140, a pivot of 0.5 moves
// the left edge by -20 and the right by 20; a pivot of 0 moves only the right edge. Under
// stretched anchors the size holds only until the parent's size changes.
void Node::SetSize(Vec2 size) {
  const Vec2 now = Size();
  const Vec2 d{size.x - now.x, size.y - now.y};
  SetOffsets({_offsetMin.x - d.x * _pivot.x, _offsetMin.y - d.y * _pivot.y},
             {_offsetMax.x + d.x * (1 - _pivot.x), _offsetMax.y + d.y * (1 - _pivot.y)});
}

void Node::SetWidth(float width) { SetSize({width, Size().y}); }
void Node::SetHeight(float height) { SetSize({Size().x, height}); }

void Node::SetScale(Vec3 scale) {
  if (scale == _scale) return;
  _scale = scale;
  MarkChanged();
}

void Node::SetScaleX(float x) { SetScale({x, _scale.y, _scale.z}); }

void Node::SetRotationZ(float degrees) {
  if (degrees == _rotationZ) return;
  _rotationZ = degrees;
  MarkChanged();
}

void Node::MarkLayoutChanged() {
  ++_layoutRevision;
  MarkChanged();
  // Lets a container rearrange when a child's rectangle changes.
  if (_parent) _parent->OnChildLayoutChanged(*this);
}

// ---------------------------------------------------------------- services

void Node::Invoke(std::string name, double delaySeconds, std::function<void()> call) {
  if (_runtime) _runtime->Invoke(this, std::move(name), delaySeconds, std::move(call));
}

void Node::CancelInvoke(std::string_view name) {
  if (_runtime) _runtime->CancelInvoke(this, name);
}

void Node::CancelInvoke() {
  if (_runtime) _runtime->CancelInvoke(this);
}

bool Node::IsInvoking(std::string_view name) const { return _runtime && _runtime->IsInvoking(this, name); }

bool Node::StartTask(Task task) { return _runtime && _runtime->StartTask(this, std::move(task)); }

// ---------------------------------------------------------------- changes

void Node::MarkChanged() {
  // Counts while detached as well; the runtime hears of such a node once, from Bind.
  ++_revision;
  if (_runtime) _runtime->NoteChange(*this);
}

void Node::RequestLayout() {
  if (_runtime) {
    _runtime->RequestLayout(*this);
  } else {
    _layoutQueued = true;  // handed to the runtime by Bind
  }
}

}  // namespace Velmora::Scene
