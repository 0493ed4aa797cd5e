#include "qt/app/MirrorComponents.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>

namespace Velmora::App {
namespace {

// What every item shares: the node's id, its rectangle and transform in
// scene units, turned into pixels with the window's unit.
const char* const kCommon = R"(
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
  x: ux * mirror.unit
  y: uy * mirror.unit
  width: uw * mirror.unit
  height: uh * mirror.unit
  transform: [
    Scale { origin.x: node.pivotX * node.width; origin.y: node.pivotY * node.height; xScale: node.sx; yScale: node.sy },
    Rotation { origin.x: node.pivotX * node.width; origin.y: node.pivotY * node.height; angle: node.rz }
  ]
)";

const char* const kImports = R"(
import QtQuick
import QtQuick.Controls.Basic
)";

// A plain node or a vertical list: only a place for children.
const char* const kNode = R"(
Item {
%1
}
)";

// A coloured rectangle or a picture. A fill below 1 keeps one side drawn
// (clipping), or, clockwise from 12 o'clock, a sector of the shape.
const char* const kImage = R"(
Item {
%1
  property color fillColor: "white"
  property real cornerUnits: 0
  property real borderUnits: 0
  property color borderColor: "transparent"
  property real fill: 1
  property int direction: 0
  property string source: ""
  property bool keepAspect: false
  readonly property bool radial: direction === 4 && fill < 1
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
      radius: Math.min(node.cornerUnits * mirror.unit, width / 2, height / 2)
      border.width: node.borderUnits * mirror.unit
      border.color: node.borderColor
    }
    Image {
      x: -cut.x
      y: -cut.y
      width: node.width
      height: node.height
      visible: node.source !== ""
      source: node.source
      fillMode: node.keepAspect ? Image.PreserveAspectFit : Image.Stretch
      opacity: node.fillColor.a
      cache: false
      smooth: true
    }
  }
  Canvas {
    id: sector
    anchors.fill: parent
    visible: node.radial
    onAvailableChanged: node.repaintSector()
    onPaint: {
      var ctx = getContext("2d");
      ctx.reset();
      if (!node.radial || width <= 0 || height <= 0) return;
      var cx = width / 2, cy = height / 2;
      var reach = Math.sqrt(cx * cx + cy * cy) + 1;
      var start = -Math.PI / 2;
      ctx.save();
      ctx.beginPath();
      ctx.moveTo(cx, cy);
      ctx.arc(cx, cy, reach, start, start + 2 * Math.PI * node.fill, false);
      ctx.closePath();
      ctx.clip();
      var b = node.borderUnits * mirror.unit;
      var r = Math.max(0, Math.min(node.cornerUnits * mirror.unit, width / 2, height / 2) - b / 2);
      ctx.beginPath();
      ctx.roundedRect(b / 2, b / 2, width - b, height - b, r, r);
      ctx.fillStyle = node.fillColor;
      ctx.fill();
      if (b > 0) {
        ctx.lineWidth = b;
        ctx.strokeStyle = node.borderColor;
        ctx.stroke();
      }
      ctx.restore();
    }
  }
  function repaintSector() { if (radial) sector.requestPaint(); }
  Component.onCompleted: repaintSector()
  onFillChanged: repaintSector()
  onRadialChanged: repaintSector()
  onFillColorChanged: repaintSector()
  onBorderColorChanged: repaintSector()
  onBorderUnitsChanged: repaintSector()
  onCornerUnitsChanged: repaintSector()
  onWidthChanged: repaintSector()
  onHeightChanged: repaintSector()
}
)";

const char* const kLabel = R"(
Text {
%1
  property real fontUnits: 44
  property bool wrap: true
  property bool bold: false
  font.family: "DejaVu Sans"
  font.pixelSize: Math.max(1, Math.round(fontUnits * mirror.unit))
  font.bold: bold
  textFormat: Text.PlainText
  wrapMode: wrap ? Text.Wrap : Text.NoWrap
  color: "#1B2430"
}
)";

// A touch target; dimmed while not interactable, darker while pressed.
const char* const kButton = R"(
Rectangle {
%1
  property color fillColor: "white"
  property real cornerUnits: 0
  property real borderUnits: 0
  property color borderColorValue: "transparent"
  property bool interactable: true
  property bool hasLabel: false
  color: fillColor
  radius: Math.min(cornerUnits * mirror.unit, width / 2, height / 2)
  border.width: borderUnits * mirror.unit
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
    anchors.fill: parent
    cursorShape: node.interactable && node.hasLabel ? Qt.PointingHandCursor : Qt.ArrowCursor
    onPressed: node.forceActiveFocus()
    onClicked: mirror.tap(node.nodeId)
  }
}
)";

// Shared by the one-line and the multi-line input.
const char* const kInputLook = R"(
  property int contentType: 0
  font.family: "DejaVu Sans"
  font.pixelSize: Math.max(1, Math.round(44 * mirror.unit))
  color: "#1B2430"
  placeholderTextColor: "#8A95A1"
  selectedTextColor: "#FFFFFF"
  selectionColor: "#0B5CAD"
  leftPadding: 28 * mirror.unit
  rightPadding: 28 * mirror.unit
  inputMethodHints: contentType === 1 ? Qt.ImhDigitsOnly
                  : contentType === 2 ? Qt.ImhFormattedNumbersOnly
                  : contentType === 3 ? (Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase)
                  : contentType === 4 ? (Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText)
                  : Qt.ImhNone
  background: Rectangle {
    color: node.readOnly ? "#EEF1F4" : "#FFFFFF"
    radius: 16 * mirror.unit
    border.width: node.readOnly ? 0 : (node.activeFocus ? 4 : 2) * mirror.unit
    border.color: node.activeFocus ? "#0B5CAD" : "#9AA5B1"
  }
  onTextChanged: mirror.typed(node.nodeId, text)
)";

const char* const kInputField = R"(
TextField {
%1
%2
  topPadding: 0
  bottomPadding: 0
  verticalAlignment: TextInput.AlignVCenter
  echoMode: contentType === 4 ? TextInput.Password : TextInput.Normal
  passwordCharacter: "\u25CF"
  selectByMouse: true
}
)";

const char* const kTextArea = R"(
TextArea {
%1
%2
  readonly property bool multiLine: true
  topPadding: 24 * mirror.unit
  bottomPadding: 24 * mirror.unit
  wrapMode: TextEdit.Wrap
  clip: true
  selectByMouse: true
}
)";

// A check box, or a radio button when the toggle is in a group: a square
// indicator at the node's left edge; its labels are the node's children.
const char* const kToggle = R"(
Item {
%1
  property bool isOn: false
  property bool radio: false
  property bool interactable: true
  opacity: interactable ? 1 : 0.4
  MouseArea {
    anchors.fill: parent
    onPressed: node.forceActiveFocus()
    onClicked: mirror.toggled(node.nodeId, node.radio ? true : !node.isOn)
  }
  Rectangle {
    id: box
    width: Math.min(node.height, 72 * mirror.unit)
    height: width
    anchors.verticalCenter: parent.verticalCenter
    radius: node.radio ? width / 2 : 12 * mirror.unit
    color: !node.radio && node.isOn ? "#0B5CAD" : "#FFFFFF"
    border.width: 4 * mirror.unit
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
)";

const char* const kDropdown = R"(
ComboBox {
%1
  property bool interactable: true
  property var optionList: []
  model: optionList
  opacity: interactable ? 1 : 0.4
  font.family: "DejaVu Sans"
  font.pixelSize: Math.max(1, Math.round(44 * mirror.unit))
  onActivated: (index) => mirror.selected(node.nodeId, index)
  contentItem: Text {
    leftPadding: 28 * mirror.unit
    rightPadding: 100 * mirror.unit
    text: node.displayText
    font: node.font
    color: "#1B2430"
    verticalAlignment: Text.AlignVCenter
    elide: Text.ElideRight
  }
  indicator: Text {
    x: node.width - width - 28 * mirror.unit
    anchors.verticalCenter: parent.verticalCenter
    text: "\u25BE"
    color: "#0B5CAD"
    font.family: "DejaVu Sans"
    font.pixelSize: Math.max(1, Math.round(60 * mirror.unit))
  }
  background: Rectangle {
    color: "#FFFFFF"
    radius: 16 * mirror.unit
    border.width: (node.pressed || node.popup.visible ? 4 : 2) * mirror.unit
    border.color: node.pressed || node.popup.visible ? "#0B5CAD" : "#9AA5B1"
  }
  delegate: ItemDelegate {
    width: node.width
    height: 130 * mirror.unit
    highlighted: node.highlightedIndex === index
    contentItem: Text {
      leftPadding: 28 * mirror.unit
      text: modelData
      font: node.font
      color: "#1B2430"
      verticalAlignment: Text.AlignVCenter
      elide: Text.ElideRight
    }
    background: Rectangle { color: highlighted ? "#DCE8F5" : "#FFFFFF" }
  }
  popup: Popup {
    y: node.height
    width: node.width
    height: Math.min(contentItem.implicitHeight + 2 * padding, 6.5 * 130 * mirror.unit)
    padding: 2 * mirror.unit
    contentItem: ListView {
      clip: true
      implicitHeight: contentHeight
      model: node.popup.visible ? node.delegateModel : null
      currentIndex: node.highlightedIndex
    }
    background: Rectangle {
      color: "#FFFFFF"
      radius: 16 * mirror.unit
      border.width: 2 * mirror.unit
      border.color: "#9AA5B1"
    }
  }
}
)";

// A scrolling viewport; the mirror puts the content's item in contentItem.
// `scenePosition` is the scene's (1 = top); what the user scrolls goes back.
const char* const kScrollList = R"(
Flickable {
%1
  property real contentUnits: 0
  property real scenePosition: 1
  property bool applying: false
  clip: true
  contentWidth: width
  contentHeight: Math.max(contentUnits * mirror.unit, height)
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
  onContentYChanged: if (!applying && range() > 0) mirror.scrolled(node.nodeId, position())
  // Always shown while there is more to scroll: a hint for the driver.
  ScrollIndicator.vertical: ScrollIndicator {
    visible: node.contentHeight > node.height + 1
    contentItem: Rectangle {
      implicitWidth: 10 * mirror.unit
      radius: width / 2
      color: "#9AA5B1"
    }
  }
}
)";

const char* const kStage = R"(
Rectangle {
  x: mirror.offsetX
  y: mirror.offsetY
  width: 1080 * mirror.unit
  height: 1920 * mirror.unit
  color: "#F4F6F8"
  clip: true
}
)";

std::size_t IndexOf(Scene::NodeKind kind) { return static_cast<std::size_t>(kind); }

}  // namespace

QString MirrorComponents::Source(Scene::NodeKind kind) {
  const QString common = QString::fromUtf8(kCommon);
  QString body;
  switch (kind) {
    case Scene::NodeKind::Node:
    case Scene::NodeKind::VerticalList: body = QString::fromUtf8(kNode).arg(common); break;
    case Scene::NodeKind::Image: body = QString::fromUtf8(kImage).arg(common); break;
    case Scene::NodeKind::Label: body = QString::fromUtf8(kLabel).arg(common); break;
    case Scene::NodeKind::Button: body = QString::fromUtf8(kButton).arg(common); break;
    case Scene::NodeKind::InputField:
      body = QString::fromUtf8(kInputField).arg(common, QString::fromUtf8(kInputLook));
      break;
    case Scene::NodeKind::Toggle: body = QString::fromUtf8(kToggle).arg(common); break;
    case Scene::NodeKind::Dropdown: body = QString::fromUtf8(kDropdown).arg(common); break;
    case Scene::NodeKind::ScrollList: body = QString::fromUtf8(kScrollList).arg(common); break;
  }
  return QString::fromUtf8(kImports) + body;
}

MirrorComponents::MirrorComponents(QQmlEngine& engine) {
  auto compile = [&](const QString& source, const QString& what) {
    auto component = std::make_unique<QQmlComponent>(&engine);
    component->setData(source.toUtf8(), QUrl());
    if (component->isError()) _errors += what + ": " + component->errorString();
    return component;
  };
  for (std::size_t i = 0; i < kKinds; ++i) {
    const auto kind = static_cast<Scene::NodeKind>(i);
    _kinds[i] = compile(Source(kind), QString::fromUtf8(Scene::KindName(kind).data()));
  }
  _textArea = compile(QString::fromUtf8(kImports) +
                          QString::fromUtf8(kTextArea).arg(QString::fromUtf8(kCommon), QString::fromUtf8(kInputLook)),
                      "TextArea");
  _stage = compile(QString::fromUtf8(kImports) + QString::fromUtf8(kStage), "Stage");
}

MirrorComponents::~MirrorComponents() = default;

QQuickItem* MirrorComponents::Create(Scene::NodeKind kind, bool multiLine, const QVariantMap& initial,
                                     QQmlContext* context) const {
  QQmlComponent& component = multiLine && kind == Scene::NodeKind::InputField ? *_textArea : *_kinds[IndexOf(kind)];
  QObject* object = component.createWithInitialProperties(initial, context);
  auto* item = qobject_cast<QQuickItem*>(object);
  if (item == nullptr) delete object;
  return item;
}

QQuickItem* MirrorComponents::CreateStage(QQmlContext* context) const {
  return qobject_cast<QQuickItem*>(_stage->create(context));
}

}  // namespace Velmora::App
