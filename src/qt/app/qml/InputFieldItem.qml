// A one-line input in the look of every input.
import QtQuick
import QtQuick.Controls.Basic
import Velmora.Mirror

TextField {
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

  // The look every input shares.
  property int contentType: 0
  font.family: "DejaVu Sans"
  font.pixelSize: Math.max(1, Math.round(44 * Mirror.unit))
  color: "#1B2430"
  placeholderTextColor: "#8A95A1"
  selectedTextColor: "#FFFFFF"
  selectionColor: "#0B5CAD"
  leftPadding: 28 * Mirror.unit
  rightPadding: 28 * Mirror.unit
  // Qt 6.4's type information lacks the Qt namespace's enumerations.
  // qmllint disable type
  inputMethodHints: contentType === 1 ? Qt.ImhDigitsOnly
                  : contentType === 2 ? Qt.ImhFormattedNumbersOnly
                  : contentType === 3 ? (Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase)
                  : contentType === 4 ? (Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText)
                  : contentType === 5 ? Qt.ImhDialableCharactersOnly
                  : Qt.ImhNone
  // qmllint enable type
  background: Rectangle {
    color: node.readOnly ? "#EEF1F4" : "#FFFFFF"
    radius: 16 * Mirror.unit
    border.width: node.readOnly ? 0 : (node.activeFocus ? 4 : 2) * Mirror.unit
    border.color: node.activeFocus ? "#0B5CAD" : "#9AA5B1"
  }
  onTextChanged: Mirror.typed(node.nodeId, text)
  // A count that holds "0" is chosen whole when the field is tapped, so that
  // what is typed takes its place: 40 reads 40, not 040.
  function chooseZero() {
    if (contentType === 1 && text === "0") selectAll()
  }
  onReleased: chooseZero()
  onActiveFocusChanged: if (activeFocus) chooseZero()
  topPadding: 0
  bottomPadding: 0
  verticalAlignment: TextInput.AlignVCenter
  echoMode: contentType === 4 ? TextInput.Password : TextInput.Normal
  passwordCharacter: "\u25CF"
  selectByMouse: true
}
