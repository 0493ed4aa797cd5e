#pragma once

#include <QString>
#include <QVariantMap>
#include <array>
#include <memory>

#include "scene/Node.h"

class QQmlComponent;
class QQmlContext;
class QQmlEngine;
class QQuickItem;
class QUrl;

namespace Velmora::App {

// The small QML components the mirror makes its items from, one file per
// element kind (qml/, built into the app), compiled once. Every item carries the node's id and rectangle in
// scene units, its pivot, scale and rotation, and scales itself with
// `mirror.unit`.
class MirrorComponents {
 public:
  explicit MirrorComponents(QQmlEngine& engine);
  ~MirrorComponents();

  // Empty when every component compiled; the QML errors otherwise.
  const QString& Errors() const { return _errors; }

  // An item for a node of that kind (a multi-line input wraps its text),
  // with these properties set before its bindings first run.
  QQuickItem* Create(Scene::NodeKind kind, bool multiLine, const QVariantMap& initial, QQmlContext* context) const;
  // The item that holds the mirror's other items.
  QQuickItem* CreateStage(QQmlContext* context) const;

  // The file of a kind's component, and where the app finds it.
  static QString FileOf(Scene::NodeKind kind);
  static QUrl UrlOf(const QString& file);

 private:
  static constexpr std::size_t kKinds = 9;
  std::array<std::unique_ptr<QQmlComponent>, kKinds> _kinds;
  std::unique_ptr<QQmlComponent> _textArea;
  std::unique_ptr<QQmlComponent> _stage;
  QString _errors;
};

}  // namespace Velmora::App
