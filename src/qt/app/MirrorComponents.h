#pragma once

#include <QString>
#include <QVariantMap>
#include <map>
#include <memory>
#include <string>

class QQmlComponent;
class QQmlContext;
class QQmlEngine;
class QQuickItem;
class QUrl;

namespace Velmora::App {

// The QML components the mirror makes its items from: the files of the kind
// table (qml/, built into the app as the module Velmora.Mirror), compiled
// once. Every item carries the node's id and rectangle in scene units, its
// pivot, scale and rotation, and scales itself with `Mirror.unit`.
class MirrorComponents {
 public:
  explicit MirrorComponents(QQmlEngine& engine);
  ~MirrorComponents();

  // Empty when every component compiled; the QML errors otherwise.
  const QString& Errors() const { return _errors; }

  // An item from a component file of the kind table, with these properties
  // set before its bindings first run; null when it cannot be made.
  QQuickItem* Create(const char* file, const QVariantMap& initial, QQmlContext* context) const;
  // The item that holds the mirror's other items.
  QQuickItem* CreateStage(QQmlContext* context) const;
  // An object of another of the module's files (the viewfinder, the file
  // chooser), compiled the first time it is asked for; null (with the QML
  // errors in `error`) when it cannot be made.
  QObject* CreateFromFile(const QString& file, QQmlContext* context, QString& error);

  // Where the app finds one of the module's files.
  static QUrl UrlOf(const QString& file);

 private:
  std::unique_ptr<QQmlComponent> Compile(QQmlEngine& engine, const QString& file);

  QQmlEngine& _engine;
  std::map<std::string, std::unique_ptr<QQmlComponent>> _byFile;
  std::map<std::string, std::unique_ptr<QQmlComponent>> _others;
  std::unique_ptr<QQmlComponent> _stage;
  QString _errors;
};

}  // namespace Velmora::App
