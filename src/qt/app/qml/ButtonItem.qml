// A touch target; dimmed while not interactable, darker while pressed.
import QtQuick
import Velmora.Mirror

Rectangle {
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

  property color fillColor: "white"
  property real cornerUnits: 0
  property real borderUnits: 0
  property color borderColorValue: "transparent"
  property bool interactable: true
  property bool hasLabel: false
  color: fillColor
  radius: Math.min(cornerUnits * Mirror.unit, width / 2, height / 2)
  border.width: borderUnits * Mirror.unit
  border.color: borderColorValue
  opacity: interactable ? 1 : 0.4
  Rectangle {
    anchors.fill: parent
    radius: parent.radius
    color: "#000000"
    opacity: press.pressed && node.hasLabel && node.interactable ? 0.14 : 0
  }
  MouseArea {
    id: press
    // Qt 6.4's type information lacks the Qt namespace's enumerations.
    anchors.fill: parent
    cursorShape: node.interactable && node.hasLabel ? Qt.PointingHandCursor : Qt.ArrowCursor  // qmllint disable type
    onPressed: node.forceActiveFocus()
    onClicked: Mirror.tap(node.nodeId)
  }
}
