/*
 * Stacks the active rows from the top edge down and reuses hidden ones as a pool. Setters and
 * child hooks request a layout instead of moving rows themselves; PerformLayout then walks the
 * children in order and places the active ones. AddRow and the child hooks share _shownBefore, the
 * index where the search for a hidden row starts, while _stacking tells the list's own moves from
 * changes made elsewhere.
 */
#include "scene/VerticalList.h"

#include "scene/Runtime.h"

namespace Velmora::Scene {

VerticalList::VerticalList() { SetPivot({0.5f, 0}); }

void VerticalList::SetSpacing(float spacing) {
  if (spacing == _spacing) return;
  _spacing = spacing;
  MarkChanged();
  RequestLayout();
}

void VerticalList::SetPadding(Padding padding) {
  if (padding == _padding) return;
  _padding = padding;
  MarkChanged();
  RequestLayout();
}

void VerticalList::SetControlChildWidth(bool control) {
  if (control == _controlChildWidth) return;
  _controlChildWidth = control;
  MarkChanged();
  RequestLayout();
}

void VerticalList::SetFitHeight(bool fit) {
  if (fit == _fitHeight) return;
  _fitHeight = fit;
  MarkChanged();
  RequestLayout();
}

Node* VerticalList::AddRow() {
  for (std::size_t i = _shownBefore; i < ChildCount(); ++i) {
    Node* row = Child(i);
    if (!row->IsDestroyed() && !row->ActiveSelf()) {
      row->SetActive(true);
      _shownBefore = i + 1;
      return row;
    }
  }
  if (!_rowFactory) return nullptr;
  Node* row = _rowFactory(*this);
  // A row placed under another parent would never be stacked here, so it counts as a failure, and
  // _shownBefore stays as it was.
  if (!row || row->Parent() != this) return nullptr;
  row->SetActive(true);
  _shownBefore = ChildCount();
  return row;
}

void VerticalList::Clear() {
  for (std::size_t i = 0; i < ChildCount(); ++i) Child(i)->SetActive(false);
}

std::size_t VerticalList::RowCount() const {
  std::size_t count = 0;
  for (std::size_t i = 0; i < ChildCount(); ++i) {
    if (!Child(i)->IsDestroyed()) ++count;
  }
  return count;
}

std::vector<Node*> VerticalList::ActiveRows() const {
  std::vector<Node*> rows;
  for (std::size_t i = 0; i < ChildCount(); ++i) {
    Node* row = Child(i);
    if (!row->IsDestroyed() && row->ActiveSelf()) rows.push_back(row);
  }
  return rows;
}

void VerticalList::RefreshLayout() {
  // Runs first so that PerformLayout reads settled row heights; a list without a runtime skips
  // this and is still stacked.
  if (Runtime* runtime = GetRuntime()) runtime->ApplyPendingLayout();
  PerformLayout();
}

void VerticalList::OnChildAdded(Node&) { RequestLayout(); }
void VerticalList::OnChildActiveChanged(Node& child) {
  // A row hidden or gone: the first hidden row may be anywhere again.
  if (!child.ActiveSelf() || child.IsDestroyed()) _shownBefore = 0;
  RequestLayout();
}

void VerticalList::OnChildLayoutChanged(Node&) {
  if (!_stacking) RequestLayout();
}

void VerticalList::PerformLayout() {
  _stacking = true;
  float y = _padding.top;
  bool any = false;
  for (std::size_t i = 0; i < ChildCount(); ++i) {
    Node* row = Child(i);
    if (row->IsDestroyed() || !row->ActiveSelf()) continue;
    if (any) y += _spacing;
    any = true;
    // Read before the anchors and offsets change, since both take part in the row's size.
    const float height = row->Size().y;
    if (_controlChildWidth) {
      row->SetAnchors({0, 0}, {1, 0});
      row->SetOffsets({_padding.left, y}, {-_padding.right, y + height});
    } else {
      row->SetAnchors({row->AnchorMin().x, 0}, {row->AnchorMax().x, 0});
      row->SetOffsets({row->OffsetMin().x, y}, {row->OffsetMax().x, y + height});
    }
    y += height;
  }
  _stacking = false;
  // With padding 10 above and below, spacing 5 and two rows of 40, the rows span 10 to 50 and 55
  // to 95, so the height is 105.
  if (_fitHeight) SetHeight(y + _padding.bottom);
}

}  // namespace Velmora::Scene
