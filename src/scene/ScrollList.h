#pragma once

#include "scene/Node.h"

namespace Velmora::Scene {

// A vertically scrolling viewport (its own rectangle) over a content node,
// one of its children, usually a VerticalList. The front end scrolls the
// content and reports the position back; the layout of the content is not
// moved by scrolling.
class ScrollList : public Node {
 public:
  NodeKind Kind() const final { return NodeKind::ScrollList; }

  Node* Content() const { return _content; }
  // Only a child of this scroll list can be its content; false otherwise.
  bool SetContent(Node* content);

  // 1 shows the top of the content, 0 its bottom; clamped to 0..1.
  float VerticalPosition() const { return _verticalPosition; }
  void SetVerticalPosition(float position);
  void ScrollToTop() { SetVerticalPosition(1); }

 protected:
  void OnChildActiveChanged(Node& child) override;

 private:
  Node* _content = nullptr;
  float _verticalPosition = 1;
};

}  // namespace Velmora::Scene
