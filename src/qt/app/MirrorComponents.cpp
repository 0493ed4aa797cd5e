/*
 * Compiles the mirror's QML files and makes items from them. The constructor registers the
 * module's types, then compiles each file the kind table names and the stage, gathering errors
 * instead of stopping. Create and CreateStage use those components, while CreateFromFile compiles
 * other files on first use and keeps them.
 */
#include "qt/app/MirrorComponents.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>

#include "automation/KindTable.h"

// Made by the build from the module's types (the `Mirror` singleton). A
// static library's registration would be dropped by the linker unless
// something calls it.
void qml_register_types_Velmora_Mirror();

namespace Velmora::App {
namespace {

// Where the module's files are: compiled into the app as resources.
const char* const kModuleUrl = "qrc:/qt/qml/Velmora/Mirror/";

}  // namespace

QUrl MirrorComponents::UrlOf(const QString& file) { return QUrl(QString::fromLatin1(kModuleUrl) + file); }

MirrorComponents::MirrorComponents(QQmlEngine& engine) : _engine(engine) {
  // A function-local static runs the registration once per process, however many engines are
  // served.
  static const bool registered = [] {
    qml_register_types_Velmora_Mirror();
    return true;
  }();
  (void)registered;
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  for (const KindEntry& entry : KindTable::All()) {
    for (const char* file : {entry.component, entry.multiLineComponent}) {
      // Kinds may share a file, which is then compiled once; a null name means there is no such
      // component.
      if (file != nullptr && _byFile.count(file) == 0) _byFile[file] = Compile(engine, QString::fromLatin1(file));
    }
  }
  _stage = Compile(engine, QStringLiteral("Stage.qml"));
}

MirrorComponents::~MirrorComponents() = default;

std::unique_ptr<QQmlComponent> MirrorComponents::Compile(QQmlEngine& engine, const QString& file) {
  auto component = std::make_unique<QQmlComponent>(&engine, UrlOf(file), QQmlComponent::PreferSynchronous);
  // A component that failed is still returned and stored, so the error text is the sign of failure
  // here.
  if (!component->isReady()) _errors += file + ": " + component->errorString();
  return component;
}

QQuickItem* MirrorComponents::Create(const char* file, const QVariantMap& initial, QQmlContext* context) const {
  auto it = file != nullptr ? _byFile.find(file) : _byFile.end();
  if (it == _byFile.end()) return nullptr;
  QObject* object = it->second->createWithInitialProperties(initial, context);
  auto* item = qobject_cast<QQuickItem*>(object);
  // An object that is not an item would have no owner once null is returned, so it is deleted;
  // deleting null does nothing.
  if (item == nullptr) delete object;
  return item;
}

QQuickItem* MirrorComponents::CreateStage(QQmlContext* context) const {
  return qobject_cast<QQuickItem*>(_stage->create(context));
}

QObject* MirrorComponents::CreateFromFile(const QString& file, QQmlContext* context, QString& error) {
  // The lookup inserts an empty pointer for a new name. A failed component stays too, so later
  // calls report its error without compiling again.
  auto& component = _others[file.toStdString()];
  if (!component) {
    component = std::make_unique<QQmlComponent>(&_engine, UrlOf(file), QQmlComponent::PreferSynchronous);
  }
  if (!component->isReady()) {
    error = file + ": " + component->errorString();
    return nullptr;
  }
  QObject* object = component->create(context);
  // Creation can fail even after a clean compile, so the error is read a second time.
  if (object == nullptr) error = file + ": " + component->errorString();
  return object;
}

}  // namespace Velmora::App
