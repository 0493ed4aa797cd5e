// The item that holds the mirror's other items: the scene's 1080 x 1920
// units, letterboxed in the window.
import QtQuick
import Velmora.Mirror

Rectangle {
  x: Mirror.offsetX
  y: Mirror.offsetY
  width: 1080 * Mirror.unit
  height: 1920 * Mirror.unit
  color: "#F4F6F8"
  clip: true
}
