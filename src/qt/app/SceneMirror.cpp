#include "qt/app/SceneMirror.h"

#include <QColor>
#include <QGuiApplication>
#include <QInputMethod>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cstring>

#include "qt/app/MirrorComponents.h"
#include "qt/app/TextureProvider.h"
#include "qt/platform/QtStrings.h"
#include "scene/Button.h"
#include "scene/Dropdown.h"
#include "scene/Image.h"
#include "scene/InputField.h"
#include "scene/Label.h"
#include "scene/Runtime.h"
#include "scene/ScrollList.h"
#include "scene/Toggle.h"

namespace Velmora::App {
namespace {

using QtPlatform::ToQString;

QColor ToQColor(const Scene::Color& c) {
  auto channel = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
  return QColor::fromRgbF(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

int HorizontalFlag(Scene::HorizontalAlign align) {
  switch (align) {
    case Scene::HorizontalAlign::Left: return Qt::AlignLeft;
    case Scene::HorizontalAlign::Center: return Qt::AlignHCenter;
    case Scene::HorizontalAlign::Right: return Qt::AlignRight;
  }
  return Qt::AlignLeft;
}

int VerticalFlag(Scene::VerticalAlign align) {
  switch (align) {
    case Scene::VerticalAlign::Top: return Qt::AlignTop;
    case Scene::VerticalAlign::Middle: return Qt::AlignVCenter;
    case Scene::VerticalAlign::Bottom: return Qt::AlignBottom;
  }
  return Qt::AlignVCenter;
}

int ContentTypeCode(Scene::ContentType type) {
  switch (type) {
    case Scene::ContentType::Standard: return 0;
    case Scene::ContentType::Integer: return 1;
    case Scene::ContentType::Decimal: return 2;
    case Scene::ContentType::Email: return 3;
    case Scene::ContentType::Password: return 4;
  }
  return 0;
}

int DirectionCode(Scene::FillDirection direction) {
  switch (direction) {
    case Scene::FillDirection::LeftToRight: return 0;
    case Scene::FillDirection::RightToLeft: return 1;
    case Scene::FillDirection::TopToBottom: return 2;
    case Scene::FillDirection::BottomToTop: return 3;
    case Scene::FillDirection::Clockwise: return 4;
  }
  return 0;
}

// Sets a property only when its value differs, so that unchanged values
// cost no binding updates.
void Set(QQuickItem* item, const char* name, const QVariant& value) {
  if (item->property(name) != value) item->setProperty(name, value);
}

// The picture's pixels multiplied by the tint, as images tinted by their
// colour are drawn.
QImage TintedImage(const Platform::Image& picture, const Scene::Color& tint) {
  const auto bytes = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4;
  if (picture.width <= 0 || picture.height <= 0 || picture.rgba.size() < bytes) return {};
  QImage image(picture.width, picture.height, QImage::Format_RGBA8888);
  for (int y = 0; y < picture.height; ++y) {
    std::memcpy(image.scanLine(y), picture.rgba.data() + static_cast<std::size_t>(y) * picture.width * 4,
                static_cast<std::size_t>(picture.width) * 4);
  }
  if (tint.r < 1 || tint.g < 1 || tint.b < 1) {
    const float factors[3] = {std::clamp(tint.r, 0.0f, 1.0f), std::clamp(tint.g, 0.0f, 1.0f),
                              std::clamp(tint.b, 0.0f, 1.0f)};
    for (int y = 0; y < image.height(); ++y) {
      uchar* row = image.scanLine(y);
      for (int x = 0; x < image.width(); ++x) {
        for (int c = 0; c < 3; ++c) row[x * 4 + c] = static_cast<uchar>(row[x * 4 + c] * factors[c] + 0.5f);
      }
    }
  }
  return image;
}

}  // namespace

SceneMirror::SceneMirror(Scene::Runtime& runtime, Log& log, int width, int height)
    : _runtime(runtime), _log(log) {
  _window = std::make_unique<QQuickWindow>();
  _window->setTitle(QStringLiteral("Velmora"));
  _window->setColor(QColor(0x2A, 0x31, 0x3B));
  _window->setMinimumSize(QSize(180, 320));
  _window->resize(width, height);

  _engine = std::make_unique<QQmlEngine>();
  _textures = new TextureProvider;
  _engine->addImageProvider(QString::fromLatin1(TextureProvider::kName), _textures);
  _bridge = std::make_unique<MirrorBridge>(*this);
  _engine->rootContext()->setContextProperty(QStringLiteral("mirror"), _bridge.get());
  _components = std::make_unique<MirrorComponents>(*_engine);
  if (!_components->Errors().isEmpty()) {
    _log.Error("The scene's QML components did not compile: " + _components->Errors().toStdString());
    return;
  }
  _owner = std::make_unique<QObject>();
  _stage = _components->CreateStage(_engine->rootContext());
  if (_stage == nullptr) {
    _log.Error("The scene's stage item could not be made");
    return;
  }
  _stage->setParent(_owner.get());
  _stage->setParentItem(_window->contentItem());

  auto fit = [this] { _bridge->FitWindow(_window->width(), _window->height()); };
  fit();
  QObject::connect(_window.get(), &QWindow::widthChanged, _owner.get(), fit);
  QObject::connect(_window.get(), &QWindow::heightChanged, _owner.get(), fit);

  if (auto* input = QGuiApplication::inputMethod()) {
    QObject::connect(input, &QInputMethod::visibleChanged, _owner.get(),
                     [this, input] { _runtime.SetSoftKeyboardVisible(input->isVisible()); });
  }

  Scene::Node& root = _runtime.Root();
  Entry& entry = _entries[root.Id()];
  entry.node = &root;
  entry.item = _stage;
  _ready = true;
}

SceneMirror::~SceneMirror() {
  // Items go before the engine that made them.
  _entries.clear();
  _owner.reset();
}

void SceneMirror::Show() { _window->show(); }

void SceneMirror::Sync() {
  if (_runtime.ChangeSerial() == _serial && !_runtime.HasChanges()) return;
  Scene::SceneChanges changes = _runtime.TakeChanges();
  _serial = _runtime.ChangeSerial();
  if (!_ready) return;
  for (std::uint64_t id : changes.destroyed) Remove(id);
  for (Scene::Node* node : changes.changed) {
    Entry* entry = Find(node->Id());
    if (entry == nullptr) {
      Ensure(*node);
      continue;
    }
    if (node->Revision() != entry->revision) Apply(*entry);
    if (node->LayoutRevision() != entry->layoutRevision) PlaceSubtree(*node);
  }
}

SceneMirror::Entry* SceneMirror::Find(std::uint64_t id) {
  auto it = _entries.find(id);
  return it == _entries.end() ? nullptr : &it->second;
}

SceneMirror::Entry* SceneMirror::Ensure(Scene::Node& node) {
  if (Entry* entry = Find(node.Id())) return entry;
  return Create(node);
}

QQuickItem* SceneMirror::ChildHolder(Entry& entry) const {
  if (entry.node->Kind() == Scene::NodeKind::ScrollList) {
    if (auto* content = entry.item->property("contentItem").value<QQuickItem*>()) return content;
  }
  return entry.item;
}

SceneMirror::Entry* SceneMirror::Create(Scene::Node& node) {
  if (node.IsDestroyed() || node.Parent() == nullptr) return nullptr;
  Entry* parent = Ensure(*node.Parent());
  if (parent == nullptr) return nullptr;
  const bool multiLine = node.Kind() == Scene::NodeKind::InputField &&
                         static_cast<const Scene::InputField&>(node).MultiLine();
  QQuickItem* item = multiLine ? _components->CreateMultiLineInput(_engine->rootContext())
                               : _components->Create(node.Kind(), _engine->rootContext());
  if (item == nullptr) {
    _log.Error("No item could be made for " + node.Path());
    return nullptr;
  }
  item->setParent(_owner.get());
  item->setParentItem(ChildHolder(*parent));
  item->setProperty("nodeId", static_cast<double>(node.Id()));
  Entry& entry = _entries[node.Id()];
  entry.node = &node;
  entry.item = item;
  Apply(entry);
  Place(entry);
  // Children that joined with their parent are made with it.
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    Scene::Node* child = node.Child(i);
    if (child != nullptr && !child->IsDestroyed() && Find(child->Id()) == nullptr) Create(*child);
  }
  return &entry;
}

void SceneMirror::Remove(std::uint64_t id) {
  auto it = _entries.find(id);
  if (it == _entries.end() || it->second.item == _stage) return;
  if (!it->second.textureKey.isEmpty()) _textures->Remove(it->second.textureKey);
  QQuickItem* item = it->second.item;
  _entries.erase(it);
  item->setVisible(false);
  item->setParentItem(nullptr);
  item->deleteLater();
}

void SceneMirror::Apply(Entry& entry) {
  Scene::Node& node = *entry.node;
  QQuickItem* item = entry.item;
  entry.revision = node.Revision();

  if (node.Kind() == Scene::NodeKind::InputField) {
    // A change between one line and several needs the other component.
    const bool multiLine = static_cast<const Scene::InputField&>(node).MultiLine();
    if (multiLine != item->property("multiLine").toBool()) {
      QQuickItem* replacement = multiLine ? _components->CreateMultiLineInput(_engine->rootContext())
                                          : _components->Create(node.Kind(), _engine->rootContext());
      if (replacement != nullptr) {
        replacement->setParent(_owner.get());
        replacement->setParentItem(item->parentItem());
        replacement->stackAfter(item);
        replacement->setProperty("nodeId", static_cast<double>(node.Id()));
        for (QQuickItem* child : item->childItems()) {
          if (child->parent() == _owner.get()) child->setParentItem(replacement);
        }
        item->setVisible(false);
        item->setParentItem(nullptr);
        item->deleteLater();
        entry.item = item = replacement;
        entry.rect = {-1, -1, -1, -1};
        Place(entry);
      }
    }
  }

  item->setVisible(node.ActiveSelf());
  const Scene::Vec3 scale = node.Scale();
  Set(item, "sx", scale.x);
  Set(item, "sy", scale.y);
  Set(item, "rz", node.RotationZ());

  switch (node.Kind()) {
    case Scene::NodeKind::Label: {
      const auto& label = static_cast<const Scene::Label&>(node);
      Set(item, "text", ToQString(label.Text()));
      Set(item, "color", ToQColor(label.GetColor()));
      Set(item, "fontUnits", label.FontSize());
      Set(item, "bold", label.Bold());
      Set(item, "wrap", label.Wrap());
      Set(item, "horizontalAlignment", HorizontalFlag(label.HAlign()));
      Set(item, "verticalAlignment", VerticalFlag(label.VAlign()));
      break;
    }
    case Scene::NodeKind::Image: {
      const auto& image = static_cast<const Scene::Image&>(node);
      Set(item, "fillColor", ToQColor(image.GetColor()));
      Set(item, "cornerUnits", image.CornerRadius());
      Set(item, "borderUnits", image.BorderWidth());
      Set(item, "borderColor", ToQColor(image.BorderColor()));
      Set(item, "fill", image.FillAmount());
      Set(item, "direction", DirectionCode(image.GetFillDirection()));
      Set(item, "keepAspect", image.KeepAspect());
      ApplyTexture(entry, image.Texture(), image.GetColor());
      break;
    }
    case Scene::NodeKind::Button: {
      const auto& button = static_cast<const Scene::Button&>(node);
      Set(item, "fillColor", ToQColor(button.GetColor()));
      Set(item, "cornerUnits", button.CornerRadius());
      Set(item, "borderUnits", button.BorderWidth());
      Set(item, "borderColorValue", ToQColor(button.BorderColor()));
      Set(item, "interactable", button.Interactable());
      Set(item, "hasLabel", button.GetLabel() != nullptr);
      break;
    }
    case Scene::NodeKind::InputField: {
      const auto& input = static_cast<const Scene::InputField&>(node);
      Set(item, "readOnly", input.ReadOnly());
      Set(item, "contentType", ContentTypeCode(input.GetContentType()));
      Set(item, "placeholderText", ToQString(input.Placeholder()));
      Set(item, "text", ToQString(input.Text()));
      break;
    }
    case Scene::NodeKind::Toggle: {
      const auto& toggle = static_cast<const Scene::Toggle&>(node);
      Set(item, "isOn", toggle.IsOn());
      Set(item, "radio", toggle.Group() != nullptr);
      Set(item, "interactable", toggle.Interactable());
      break;
    }
    case Scene::NodeKind::Dropdown: {
      const auto& dropdown = static_cast<const Scene::Dropdown&>(node);
      QStringList options;
      for (const auto& option : dropdown.Options()) options << ToQString(option);
      if (item->property("optionList").toStringList() != options) {
        item->setProperty("optionList", QVariant::fromValue(options));
      }
      Set(item, "currentIndex", dropdown.Options().empty() ? -1 : dropdown.Value());
      Set(item, "interactable", dropdown.Interactable());
      break;
    }
    case Scene::NodeKind::ScrollList:
      Set(item, "scenePosition", static_cast<const Scene::ScrollList&>(node).VerticalPosition());
      break;
    case Scene::NodeKind::Node:
    case Scene::NodeKind::VerticalList: break;
  }
}

void SceneMirror::ApplyTexture(Entry& entry, const Platform::ImagePtr& texture, const Scene::Color& tint) {
  const Scene::Color opaqueTint = tint.WithAlpha(1);
  if (texture == entry.texture && (texture == nullptr || opaqueTint == entry.tint)) return;
  if (!entry.textureKey.isEmpty()) _textures->Remove(entry.textureKey);
  entry.texture = texture;
  entry.tint = opaqueTint;
  entry.textureKey.clear();
  QString source;
  if (texture != nullptr) {
    QImage image = TintedImage(*texture, opaqueTint);
    if (!image.isNull()) {
      entry.textureKey = QStringLiteral("%1-%2").arg(entry.node->Id()).arg(++_textureCount);
      _textures->Put(entry.textureKey, std::move(image));
      source = QStringLiteral("image://%1/%2").arg(QString::fromLatin1(TextureProvider::kName), entry.textureKey);
    }
  }
  entry.item->setProperty("source", source);
}

void SceneMirror::PlaceSubtree(Scene::Node& node) {
  Entry* entry = Find(node.Id());
  if (entry == nullptr) return;
  Place(*entry);
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    Scene::Node* child = node.Child(i);
    if (child != nullptr && !child->IsDestroyed()) PlaceSubtree(*child);
  }
}

void SceneMirror::Place(Entry& entry) {
  Scene::Node& node = *entry.node;
  entry.layoutRevision = node.LayoutRevision();
  if (entry.item == _stage) return;
  const Scene::Rect rect = node.LocalRect();
  if (!(rect == entry.rect)) {
    entry.rect = rect;
    QQuickItem* item = entry.item;
    Set(item, "ux", rect.x);
    Set(item, "uy", rect.y);
    Set(item, "uw", rect.width);
    Set(item, "uh", rect.height);
  }
  const Scene::Vec2 pivot = node.Pivot();
  Set(entry.item, "pivotX", pivot.x);
  Set(entry.item, "pivotY", pivot.y);
  // A scroll list's content decides how far it scrolls.
  Scene::Node* parent = node.Parent();
  if (parent != nullptr && parent->Kind() == Scene::NodeKind::ScrollList &&
      static_cast<Scene::ScrollList*>(parent)->Content() == &node) {
    if (Entry* list = Find(parent->Id())) Set(list->item, "contentUnits", rect.y + rect.height);
  }
}

bool SceneMirror::Screenshot(const std::string& file, std::string& error) {
  if (!_ready) {
    error = "no picture: the window's items could not be made";
    return false;
  }
  Sync();
  const QImage image = _window->grabWindow();
  if (image.isNull()) {
    error = "no picture: the window could not be rendered";
    return false;
  }
  if (!image.save(ToQString(file), "PNG")) {
    error = "cannot write " + file;
    return false;
  }
  return true;
}

void SceneMirror::Tap(std::uint64_t id) {
  Entry* entry = Find(id);
  if (entry == nullptr || entry->node->IsDestroyed() || entry->node->Kind() != Scene::NodeKind::Button) return;
  static_cast<Scene::Button*>(entry->node)->Click();
}

void SceneMirror::Typed(std::uint64_t id, const QString& text) {
  Entry* entry = Find(id);
  if (entry == nullptr || entry->node->IsDestroyed() || entry->node->Kind() != Scene::NodeKind::InputField) return;
  auto* input = static_cast<Scene::InputField*>(entry->node);
  std::string typed = text.toStdString();
  if (typed == input->Text()) return;
  if (input->ReadOnly() || !input->ActiveInHierarchy()) {
    entry->item->setProperty("text", ToQString(input->Text()));
    return;
  }
  input->SetText(std::move(typed));
}

void SceneMirror::Selected(std::uint64_t id, int index) {
  Entry* entry = Find(id);
  if (entry == nullptr || entry->node->IsDestroyed() || entry->node->Kind() != Scene::NodeKind::Dropdown) return;
  auto* dropdown = static_cast<Scene::Dropdown*>(entry->node);
  if (!dropdown->Select(index)) entry->item->setProperty("currentIndex", dropdown->Value());
}

void SceneMirror::Toggled(std::uint64_t id, bool on) {
  Entry* entry = Find(id);
  if (entry == nullptr || entry->node->IsDestroyed() || entry->node->Kind() != Scene::NodeKind::Toggle) return;
  static_cast<Scene::Toggle*>(entry->node)->Switch(on);
}

void SceneMirror::Scrolled(std::uint64_t id, double position) {
  Entry* entry = Find(id);
  if (entry == nullptr || entry->node->IsDestroyed() || entry->node->Kind() != Scene::NodeKind::ScrollList) return;
  static_cast<Scene::ScrollList*>(entry->node)->SetVerticalPosition(static_cast<float>(position));
}

}  // namespace Velmora::App
