// A plain-text label.
import QtQuick
import Velmora.Mirror

Text {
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

  property real fontUnits: 44
  property bool wrap: true
  property bool elideRight: false
  property bool shrinkToFit: false
  property bool bold: false
  property int hAlign: 0  // left, centre, right
  property int vAlign: 1  // top, middle, bottom
  horizontalAlignment: hAlign === 1 ? Text.AlignHCenter : hAlign === 2 ? Text.AlignRight : Text.AlignLeft
  verticalAlignment: vAlign === 0 ? Text.AlignTop : vAlign === 2 ? Text.AlignBottom : Text.AlignVCenter
  font.family: "DejaVu Sans"
  font.pixelSize: Math.max(1, Math.round(fontUnits * Mirror.unit))
  // The font size is then the largest; a third of it the smallest.
  fontSizeMode: shrinkToFit ? Text.HorizontalFit : Text.FixedSize
  minimumPixelSize: Math.max(1, Math.round(fontUnits * Mirror.unit / 3))
  font.bold: bold
  textFormat: Text.PlainText
  wrapMode: wrap ? Text.Wrap : Text.NoWrap
  elide: elideRight ? Text.ElideRight : Text.ElideNone
  color: "#1B2430"
}
