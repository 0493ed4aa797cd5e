// A drop-down list scaled to the scene, 130-unit rows.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Mirror

ComboBox {
  // What every item shares: the node's id, its rectangle and transform in
  // scene units, turned into pixels with the window's unit. A node that is
  // scaled or turned gets its transform (NodeTurn.qml) when it first is.
  id: node
  property real nodeId: 0
  property real ux: 0
  property real uy: 0
  property real uw: 0
  property real uh: 0
  property real pivotX: 0.5
  property real pivotY: 0.5
  property real sx: 1
  property real sy: 1
  property real rz: 0
  x: ux * Mirror.unit
  y: uy * Mirror.unit
  width: uw * Mirror.unit
  height: uh * Mirror.unit

  property bool interactable: true
  property var optionList: []
  model: optionList
  opacity: interactable ? 1 : 0.4
  font.family: "DejaVu Sans"
  font.pixelSize: Math.max(1, Math.round(44 * Mirror.unit))
  onActivated: (index) => Mirror.selected(node.nodeId, index)
  contentItem: Text {
    leftPadding: 28 * Mirror.unit
    rightPadding: 100 * Mirror.unit
    text: node.displayText
    font: node.font
    color: "#1B2430"
    verticalAlignment: Text.AlignVCenter
    elide: Text.ElideRight
  }
  indicator: Text {
    x: node.width - width - 28 * Mirror.unit
    anchors.verticalCenter: parent.verticalCenter
    text: "\u25BE"
    color: "#0B5CAD"
    font.family: "DejaVu Sans"
    font.pixelSize: Math.max(1, Math.round(60 * Mirror.unit))
  }
  background: Rectangle {
    color: "#FFFFFF"
    radius: 16 * Mirror.unit
    border.width: (node.pressed || node.popup.visible ? 4 : 2) * Mirror.unit
    border.color: node.pressed || node.popup.visible ? "#0B5CAD" : "#9AA5B1"
  }
  // The delegate reads the box by its id, which the linter of this Qt
  // version takes for an unqualified name.
  // qmllint disable unqualified
  delegate: ItemDelegate {
    id: option
    required property int index
    required property string modelData
    width: node.width
    height: 130 * Mirror.unit
    highlighted: node.highlightedIndex === option.index
    contentItem: Text {
      leftPadding: 28 * Mirror.unit
      text: option.modelData
      font: node.font
      color: "#1B2430"
      verticalAlignment: Text.AlignVCenter
      elide: Text.ElideRight
    }
    background: Rectangle { color: option.highlighted ? "#DCE8F5" : "#FFFFFF" }
  }
  // qmllint enable unqualified
  popup: Popup {
    y: node.height
    width: node.width
    height: Math.min(contentItem.implicitHeight + 2 * padding, 6.5 * 130 * Mirror.unit)
    padding: 2 * Mirror.unit
    contentItem: ListView {
      // The delegate model's type is not exposed to the linter of Qt 6.4.
      clip: true
      implicitHeight: contentHeight
      model: node.popup.visible ? node.delegateModel : null  // qmllint disable type
      currentIndex: node.highlightedIndex
    }
    background: Rectangle {
      color: "#FFFFFF"
      radius: 16 * Mirror.unit
      border.width: 2 * Mirror.unit
      border.color: "#9AA5B1"
    }
  }
}
