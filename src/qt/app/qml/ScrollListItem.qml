// A scrolling viewport; the mirror puts the content's item in contentItem.
// `scenePosition` is the scene's (1 = top); what the user scrolls goes back.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Mirror

Flickable {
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

  property real contentUnits: 0
  property real scenePosition: 1
  property bool applying: false
  clip: true
  contentWidth: width
  contentHeight: Math.max(contentUnits * Mirror.unit, height)
  boundsBehavior: Flickable.StopAtBounds
  flickableDirection: Flickable.VerticalFlick
  function range() { return Math.max(0, contentHeight - height); }
  function position() { return range() > 0 ? 1 - contentY / range() : 1; }
  function applyPosition() {
    applying = true;
    contentY = range() * (1 - Math.max(0, Math.min(1, scenePosition)));
    applying = false;
  }
  onScenePositionChanged: if (Math.abs(position() - scenePosition) > 0.0001) applyPosition()
  onContentHeightChanged: applyPosition()
  onHeightChanged: applyPosition()
  onContentYChanged: if (!applying && range() > 0) Mirror.scrolled(node.nodeId, position())
  // Always shown while there is more to scroll: a hint for the driver.
  ScrollIndicator.vertical: ScrollIndicator {
    visible: node.contentHeight > node.height + 1
    contentItem: Rectangle {
      implicitWidth: 10 * Mirror.unit
      radius: width / 2
      color: "#9AA5B1"
    }
  }
}
