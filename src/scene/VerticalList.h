#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "scene/Geometry.h"
#include "scene/Node.h"

namespace Velmora::Scene {

// Stacks its active children top to bottom, with padding around them and
// spacing between them; its height follows its content (it grows downwards
// from its top edge). Each child keeps its own height; its width is the
// list's inner width unless SetControlChildWidth(false).
//
// The children are a row pool: Clear() hides every row, AddRow() takes the
// first hidden row or, when all are shown, makes a new one with the row
// factory. Rows are never destroyed.
//
// The stacking is redone in the runtime's layout pass after any change of
// the rows (added, shown, hidden, resized), at the end of the frame, or at
// once with RefreshLayout().
class VerticalList : public Node {
 public:
  // Makes a row as a child of the list and returns it.
  using RowFactory = std::function<Node*(VerticalList& list)>;

  VerticalList();
  NodeKind Kind() const final { return NodeKind::VerticalList; }

  float Spacing() const { return _spacing; }
  void SetSpacing(float spacing);
  Padding GetPadding() const { return _padding; }
  void SetPadding(Padding padding);
  bool ControlChildWidth() const { return _controlChildWidth; }
  void SetControlChildWidth(bool control);
  bool FitHeight() const { return _fitHeight; }
  void SetFitHeight(bool fit);

  void SetRowFactory(RowFactory factory) { _rowFactory = std::move(factory); }
  // Rows of type T named baseName followed by their position: Row0, Row1...
  template <class T, class... Args>
  void SetRowTemplate(std::string baseName, Args... args) {
    _rowFactory = [baseName = std::move(baseName), args...](VerticalList& list) -> Node* {
      return list.AddChild<T>(baseName + std::to_string(list.ChildCount()), args...);
    };
  }

  // The first hidden row, shown again, or a new one; null without a factory.
  Node* AddRow();
  template <class T>
  T* AddRowAs() {
    return dynamic_cast<T*>(AddRow());
  }
  // Hides every row.
  void Clear();
  std::size_t RowCount() const;
  std::vector<Node*> ActiveRows() const;
  template <class T>
  std::vector<T*> ActiveRowsAs() const {
    std::vector<T*> rows;
    for (Node* row : ActiveRows()) {
      if (T* typed = dynamic_cast<T*>(row)) rows.push_back(typed);
    }
    return rows;
  }

  // Applies the pending layout of the scene, then stacks this list now.
  void RefreshLayout();

 protected:
  void OnChildAdded(Node& child) override;
  void OnChildActiveChanged(Node& child) override;
  void OnChildLayoutChanged(Node& child) override;
  void PerformLayout() override;

 private:
  RowFactory _rowFactory;
  Padding _padding;
  float _spacing = 0;
  bool _controlChildWidth = true;
  bool _fitHeight = true;
  bool _stacking = false;
  // Every row before this one shows: a long list fills in one pass, not
  // one pass per row.
  std::size_t _shownBefore = 0;
};

}  // namespace Velmora::Scene
