// The camera's full-screen viewfinder over the scene: the live picture, and
// the buttons to take it or to go back without one. Frames come through the
// mirror's image provider (the software renderer has no video output).
import QtQuick
import Velmora.Mirror

Rectangle {
  id: finder
  property string frameSource: ""
  width: 1080 * Mirror.unit
  height: 1920 * Mirror.unit
  color: "#000000"
  // Taps on the picture go nowhere else.
  MouseArea {
    anchors.fill: parent
  }
  Image {
    objectName: "Frame"
    x: 0
    y: 0
    width: parent.width
    height: parent.height - 256 * Mirror.unit
    source: finder.frameSource
    fillMode: Image.PreserveAspectFit
    cache: false
    asynchronous: false
  }
  Text {
    visible: finder.frameSource === ""
    anchors.centerIn: parent
    text: "Abriendo la cámara…"
    color: "#FFFFFF"
    font.family: "DejaVu Sans"
    font.pixelSize: Math.max(1, Math.round(44 * Mirror.unit))
  }
  Rectangle {
    objectName: "CancelButton"
    x: 48 * Mirror.unit
    y: parent.height - 208 * Mirror.unit
    width: 468 * Mirror.unit
    height: 160 * Mirror.unit
    radius: 24 * Mirror.unit
    color: "#FFFFFF"
    Text {
      anchors.centerIn: parent
      text: "Cancelar"
      color: "#1B2430"
      font.family: "DejaVu Sans"
      font.pixelSize: Math.max(1, Math.round(44 * Mirror.unit))
    }
    MouseArea {
      anchors.fill: parent
      onClicked: Mirror.viewfinderAnswered(false)
    }
  }
  Rectangle {
    objectName: "CaptureButton"
    x: 564 * Mirror.unit
    y: parent.height - 208 * Mirror.unit
    width: 468 * Mirror.unit
    height: 160 * Mirror.unit
    radius: 24 * Mirror.unit
    color: "#0B5CAD"
    Text {
      anchors.centerIn: parent
      text: "Capturar"
      color: "#FFFFFF"
      font.family: "DejaVu Sans"
      font.bold: true
      font.pixelSize: Math.max(1, Math.round(44 * Mirror.unit))
    }
    MouseArea {
      anchors.fill: parent
      onClicked: Mirror.viewfinderAnswered(true)
    }
  }
}
