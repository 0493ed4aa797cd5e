/*
 * Keeps the content pointer and the scroll position, marking the node changed only when one of
 * them takes a new value.
 */
#include "scene/ScrollList.h"

#include <algorithm>

namespace Velmora::Scene {

bool ScrollList::SetContent(Node* content) {
  if (content && content->Parent() != this) return false;
  if (content == _content) return true;
  _content = content;
  MarkChanged();
  return true;
}

void ScrollList::OnChildActiveChanged(Node& child) {
  // Merely hiding the content leaves it set; only its destruction clears it.
  if (&child == _content && child.IsDestroyed()) SetContent(nullptr);
}

void ScrollList::SetVerticalPosition(float position) {
  position = std::clamp(position, 0.0f, 1.0f);
  if (position == _verticalPosition) return;
  _verticalPosition = position;
  MarkChanged();
}

}  // namespace Velmora::Scene
