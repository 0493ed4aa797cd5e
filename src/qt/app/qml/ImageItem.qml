// A coloured rectangle or a picture. A fill below 1 keeps one side drawn
// (clipping), or, clockwise from 12 o'clock, a sector of the shape.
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

  property color fillColor: "white"
  property real cornerUnits: 0
  property real borderUnits: 0
  property color borderColor: "transparent"
  property real fill: 1
  property int direction: 0
  property string source: ""
  property bool keepAspect: false
  readonly property bool radial: direction === 4 && fill < 1
  // Only what a node shows is made: a picture only with a source, the
  // sector's canvas (an image of the item's size) only while it draws a
  // sector. Most images are plain rectangles.
  Item {
    id: cut
    visible: !node.radial
    clip: node.fill < 1
    x: node.direction === 1 ? node.width * (1 - node.fill) : 0
    y: node.direction === 3 ? node.height * (1 - node.fill) : 0
    width: (node.direction === 0 || node.direction === 1) ? node.width * node.fill : node.width
    height: (node.direction === 2 || node.direction === 3) ? node.height * node.fill : node.height
    Rectangle {
      x: -cut.x
      y: -cut.y
      width: node.width
      height: node.height
      visible: node.source === ""
      color: node.fillColor
      radius: Math.min(node.cornerUnits * Mirror.unit, width / 2, height / 2)
      border.width: node.borderUnits * Mirror.unit
      border.color: node.borderColor
    }
    Loader {
      x: -cut.x
      y: -cut.y
      width: node.width
      height: node.height
      active: node.source !== ""
      // The loaded items read the node by its id, which the linter of this
      // Qt version takes for an unqualified name.
      // qmllint disable unqualified
      sourceComponent: Image {
        source: node.source
        fillMode: node.keepAspect ? Image.PreserveAspectFit : Image.Stretch
        opacity: node.fillColor.a
        cache: false
        smooth: true
      }
      // qmllint enable unqualified
    }
  }
  Loader {
    id: sectorLoader
    anchors.fill: parent
    active: node.radial
    // qmllint disable unqualified
    sourceComponent: Canvas {
      id: sector
      onAvailableChanged: sector.requestPaint()
      Component.onCompleted: sector.requestPaint()
      onWidthChanged: sector.requestPaint()
      onHeightChanged: sector.requestPaint()
      property real fill: node.fill
      property color fillColor: node.fillColor
      property color borderColor: node.borderColor
      property real borderPixels: node.borderUnits * Mirror.unit
      property real cornerPixels: node.cornerUnits * Mirror.unit
      onFillChanged: sector.requestPaint()
      onFillColorChanged: sector.requestPaint()
      onBorderColorChanged: sector.requestPaint()
      onBorderPixelsChanged: sector.requestPaint()
      onCornerPixelsChanged: sector.requestPaint()
      onPaint: {
        var ctx = sector.getContext("2d");
        ctx.reset();
        var width = sector.width, height = sector.height;
        if (width <= 0 || height <= 0) return;
        var cx = width / 2, cy = height / 2;
        var reach = Math.sqrt(cx * cx + cy * cy) + 1;
        var start = -Math.PI / 2;
        ctx.save();
        ctx.beginPath();
        ctx.moveTo(cx, cy);
        ctx.arc(cx, cy, reach, start, start + 2 * Math.PI * sector.fill, false);
        ctx.closePath();
        ctx.clip();
        var b = sector.borderPixels;
        var r = Math.max(0, Math.min(sector.cornerPixels, width / 2, height / 2) - b / 2);
        ctx.beginPath();
        ctx.roundedRect(b / 2, b / 2, width - b, height - b, r, r);
        ctx.fillStyle = sector.fillColor;
        ctx.fill();
        if (b > 0) {
          ctx.lineWidth = b;
          ctx.strokeStyle = sector.borderColor;
          ctx.stroke();
        }
        ctx.restore();
      }
    }
    // qmllint enable unqualified
  }
}
