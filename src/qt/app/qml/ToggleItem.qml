// A check box, or a radio button when the toggle is in a group: a square
// indicator at the node's left edge; its labels are the node's children.
import QtQuick
import Velmora.Mirror

Item {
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

  property bool isOn: false
  property bool radio: false
  property bool interactable: true
  opacity: interactable ? 1 : 0.4
  MouseArea {
    anchors.fill: parent
    onPressed: node.forceActiveFocus()
    onClicked: Mirror.toggled(node.nodeId, node.radio ? true : !node.isOn)
  }
  Rectangle {
    id: box
    width: Math.min(node.height, 72 * Mirror.unit)
    height: width
    anchors.verticalCenter: parent.verticalCenter
    radius: node.radio ? width / 2 : 12 * Mirror.unit
    color: !node.radio && node.isOn ? "#0B5CAD" : "#FFFFFF"
    border.width: 4 * Mirror.unit
    border.color: node.isOn ? "#0B5CAD" : "#9AA5B1"
    Rectangle {
      visible: node.radio && node.isOn
      anchors.centerIn: parent
      width: parent.width * 0.5
      height: width
      radius: width / 2
      color: "#0B5CAD"
    }
    Text {
      visible: !node.radio && node.isOn
      anchors.centerIn: parent
      text: "\u2713"
      color: "#FFFFFF"
      font.family: "DejaVu Sans"
      font.bold: true
      font.pixelSize: Math.max(1, Math.round(parent.height * 0.75))
    }
  }
}
