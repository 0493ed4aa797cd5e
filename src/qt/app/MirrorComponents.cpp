#include "qt/app/MirrorComponents.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>

// Made by the build from the module's types (the `Mirror` singleton). A
// static library's registration would be dropped by the linker unless
// something calls it.
void qml_register_types_Velmora_Mirror();

namespace Velmora::App {
namespace {

// Where the module's files are: compiled into the app as resources.
const char* const kModuleUrl = "qrc:/qt/qml/Velmora/Mirror/";

std::size_t IndexOf(Scene::NodeKind kind) { return static_cast<std::size_t>(kind); }

}  // namespace

QString MirrorComponents::FileOf(Scene::NodeKind kind) {
  switch (kind) {
    case Scene::NodeKind::Node:
    case Scene::NodeKind::VerticalList: return QStringLiteral("NodeItem.qml");
    case Scene::NodeKind::Image: return QStringLiteral("ImageItem.qml");
    case Scene::NodeKind::Label: return QStringLiteral("LabelItem.qml");
    case Scene::NodeKind::Button: return QStringLiteral("ButtonItem.qml");
    case Scene::NodeKind::InputField: return QStringLiteral("InputFieldItem.qml");
    case Scene::NodeKind::Toggle: return QStringLiteral("ToggleItem.qml");
    case Scene::NodeKind::Dropdown: return QStringLiteral("DropdownItem.qml");
    case Scene::NodeKind::ScrollList: return QStringLiteral("ScrollListItem.qml");
  }
  return QStringLiteral("NodeItem.qml");
}

QUrl MirrorComponents::UrlOf(const QString& file) { return QUrl(QString::fromLatin1(kModuleUrl) + file); }

MirrorComponents::MirrorComponents(QQmlEngine& engine) {
  static const bool registered = [] {
    qml_register_types_Velmora_Mirror();
    return true;
  }();
  (void)registered;
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  auto compile = [&](const QString& file) {
    auto component = std::make_unique<QQmlComponent>(&engine, UrlOf(file), QQmlComponent::PreferSynchronous);
    if (!component->isReady()) _errors += file + ": " + component->errorString();
    return component;
  };
  for (std::size_t i = 0; i < kKinds; ++i) _kinds[i] = compile(FileOf(static_cast<Scene::NodeKind>(i)));
  _textArea = compile(QStringLiteral("TextAreaItem.qml"));
  _stage = compile(QStringLiteral("Stage.qml"));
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
