/*
 * Turns the scene's change lists into Qt Quick items and passes what the user does on them back to
 * the nodes. Sync takes the changes: destroyed nodes are dropped first, changed ones are updated
 * and placed, and Reveal then makes items for what has come to show, with scroll lists left until
 * last. Both directions meet in the entry table, which also holds the values last pushed, so that
 * unchanged ones are skipped. The constructor enters the stage as the root's item, and the making
 * of other items climbs to it through their parents. Without a stage the mirror stays not ready
 * and Sync only drains the changes.
 */
#include "qt/app/SceneMirror.h"

#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QInputMethod>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QVariantMap>
#include <QVariant>
#include <algorithm>
#include <cstring>
#include <type_traits>
#include <variant>
#include <vector>

#include "automation/KindTable.h"
#include "qt/app/MirrorComponents.h"
#include "qt/app/TextureProvider.h"
#include "qt/platform/QtStrings.h"
#include "scene/Button.h"
#include "scene/Dropdown.h"
#include "scene/Image.h"
#include "scene/InputField.h"
#include "scene/Runtime.h"
#include "scene/ScrollList.h"
#include "scene/Toggle.h"

namespace Velmora::App {
namespace {

using QtPlatform::ToQString;

QColor ToQColor(const Scene::Color& c) {
  // Scene colours may lie outside 0 to 1; a channel of 1.2 is passed on as 1 and one of -0.1 as 0.
  auto channel = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
  return QColor::fromRgbF(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

QVariant ToQVariant(const KindValue& value) {
  return std::visit(
      [](const auto& v) -> QVariant {
        using T = std::decay_t<decltype(v)>;
        // Strings and colours become Qt's own types, so that QML can use them and SetChanged can
        // compare them with what an item's property returns.
        if constexpr (std::is_same_v<T, std::string>) {
          return ToQString(v);
        } else if constexpr (std::is_same_v<T, Scene::Color>) {
          return ToQColor(v);
        } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
          QStringList list;
          for (const auto& text : v) list << ToQString(text);
          return list;
        } else {
          return QVariant::fromValue(v);
        }
      },
      value);
}

void Insert(QVariantMap& p, const Scene::Node& node, const std::vector<KindProperty>& properties) {
  for (const KindProperty& property : properties) {
    // A property without a QML name has no counterpart on the item and is left out.
    if (property.qml != nullptr) p.insert(QString::fromLatin1(property.qml), ToQVariant(property.read(node)));
  }
}

// What an item shows of its node, by QML property name (the picture of an
// image goes separately, through the texture provider).
QVariantMap Looks(const Scene::Node& node) {
  QVariantMap p;
  Insert(p, node, KindTable::Shared());
  // The kind's own properties go in second: where both tables give the same QML name, insert
  // replaces the shared value.
  Insert(p, node, KindTable::Of(node.Kind()).properties);
  return p;
}

// Where the item goes in its parent, in scene units.
QVariantMap Placement(const Scene::Node& node) {
  const Scene::Rect rect = node.LocalRect();
  const Scene::Vec2 pivot = node.Pivot();
  return {
      {QStringLiteral("ux"), rect.x},         {QStringLiteral("uy"), rect.y},
      {QStringLiteral("uw"), rect.width},     {QStringLiteral("uh"), rect.height},
      {QStringLiteral("pivotX"), pivot.x},    {QStringLiteral("pivotY"), pivot.y},
  };
}

// Where the item goes in its parent, in scene units: only the values that
// moved are set, compared with what the mirror last set (reading them back
// from the item costs more than the whole placement).
void SetPlacement(QQuickItem* item, const Scene::Rect& was, const Scene::Vec2& wasPivot, const Scene::Rect& rect,
                  const Scene::Vec2& pivot) {
  auto set = [item](const char* name, float before, float now) {
    if (before != now) item->setProperty(name, now);
  };
  set("ux", was.x, rect.x);
  set("uy", was.y, rect.y);
  set("uw", was.width, rect.width);
  set("uh", was.height, rect.height);
  set("pivotX", wasPivot.x, pivot.x);
  set("pivotY", wasPivot.y, pivot.y);
}

// Sets the properties whose values differ, so that unchanged ones cost no
// binding updates.
void SetChanged(QQuickItem* item, const QVariantMap& properties) {
  for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
    // The keys must be names the QML component declares: setProperty with another name would only
    // add a dynamic property that no binding sees.
    const QByteArray name = it.key().toLatin1();
    if (item->property(name.constData()) != it.value()) item->setProperty(name.constData(), it.value());
  }
}

// The picture's pixels multiplied by the tint, as images tinted by their
// colour are drawn.
QImage TintedImage(const Platform::Image& picture, const Scene::Color& tint) {
  const auto bytes = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4;
  // Gives a null image for an empty size or a buffer shorter than width * height * 4, so the copy
  // below never reads past the pixels; ApplyTexture then leaves the item without a picture.
  if (picture.width <= 0 || picture.height <= 0 || picture.rgba.size() < bytes) return {};
  QImage image(picture.width, picture.height, QImage::Format_RGBA8888);
  for (int y = 0; y < picture.height; ++y) {
    std::memcpy(image.scanLine(y), picture.rgba.data() + static_cast<std::size_t>(y) * picture.width * 4,
                static_cast<std::size_t>(picture.width) * 4);
  }
  // White, or anything brighter, leaves the pixels as they are, so the loop is skipped.
  if (tint.r < 1 || tint.g < 1 || tint.b < 1) {
    const float factors[3] = {std::clamp(tint.r, 0.0f, 1.0f), std::clamp(tint.g, 0.0f, 1.0f),
                              std::clamp(tint.b, 0.0f, 1.0f)};
    for (int y = 0; y < image.height(); ++y) {
      uchar* row = image.scanLine(y);
      for (int x = 0; x < image.width(); ++x) {
        // Only red, green and blue are scaled; alpha, the fourth byte, stays. The 0.5 rounds to
        // nearest: 101 at a factor of 0.5 gives 50.5 + 0.5 = 51, where plain truncation would give
        // 50.
        for (int c = 0; c < 3; ++c) row[x * 4 + c] = static_cast<uchar>(row[x * 4 + c] * factors[c] + 0.5f);
      }
    }
  }
  return image;
}

}  // namespace

// Each early return leaves _ready false, which the other methods check before they touch the
// stage. The window, engine and bridge exist even then, so their accessors still work.
SceneMirror::SceneMirror(Scene::Runtime& runtime, Log& log, int width, int height)
    : _runtime(runtime), _log(log) {
  _window = std::make_unique<QQuickWindow>();
  _window->setTitle(QStringLiteral("Velmora"));
  _window->setColor(QColor(0x2A, 0x31, 0x3B));
  _window->setMinimumSize(QSize(180, 320));
  _window->resize(width, height);

  _engine = std::make_unique<QQmlEngine>();
  _textures = new TextureProvider;
  // The engine takes ownership of the provider here; _textures is only a way to reach it and must
  // not be deleted.
  _engine->addImageProvider(QString::fromLatin1(TextureProvider::kName), _textures);
  _bridge = std::make_unique<MirrorBridge>(*this);
  _bridge->Attach(*_engine);
  _components = std::make_unique<MirrorComponents>(*_engine);
  if (!_components->Errors().isEmpty()) {
    _log.Error("The scene's QML components did not compile: " + _components->Errors().toStdString());
    return;
  }
  // Besides owning the items, this object is the context of the connections below: deleting it
  // cuts them, so no signal reaches a lambda whose mirror is going away.
  _owner = std::make_unique<QObject>();
  _stage = _components->CreateStage(_engine->rootContext());
  if (_stage == nullptr) {
    _log.Error("The scene's stage item could not be made");
    return;
  }
  // Two parents with different jobs: the QObject parent decides who deletes the stage, the item
  // parent where it is drawn.
  _stage->setParent(_owner.get());
  _stage->setParentItem(_window->contentItem());

  auto fit = [this] { _bridge->FitWindow(_window->width(), _window->height()); };
  // The signals tell only of later changes, so the size the window already has is fitted by hand
  // once.
  fit();
  QObject::connect(_window.get(), &QWindow::widthChanged, _owner.get(), fit);
  QObject::connect(_window.get(), &QWindow::heightChanged, _owner.get(), fit);

  // The software renderer draws on this thread: a pass is the window's sync
  // and render, timed for the frame figures.
  QObject::connect(_window.get(), &QQuickWindow::beforeSynchronizing, _owner.get(),
                   [this] { _renderClock.start(); }, Qt::DirectConnection);
  QObject::connect(_window.get(), &QQuickWindow::afterRendering, _owner.get(), [this] {
    // The listener is optional, and a pass counts only once the clock has been started.
    // Nanoseconds divided by 1e6 are milliseconds: 16,000,000 become 16.
    if (_rendered && _renderClock.isValid()) _rendered(static_cast<double>(_renderClock.nsecsElapsed()) / 1e6);
  }, Qt::DirectConnection);

  if (auto* input = QGuiApplication::inputMethod()) {
    QObject::connect(input, &QInputMethod::visibleChanged, _owner.get(),
                     [this, input] { _runtime.SetSoftKeyboardVisible(input->isVisible()); });
  }

  Scene::Node& root = _runtime.Root();
  // The root's entry is what ends the climb in Ensure and in SyncChanges: Create refuses a node
  // without a parent, so without this entry nothing in the scene could get an item.
  Entry& entry = _entries[root.Id()];
  entry.node = &root;
  entry.item = _stage;
  _ready = true;
}

SceneMirror::~SceneMirror() {
  // Items go before the engine that made them, and what they leave for later
  // (textures, items already dropped) before the window.
  _entries.clear();
  // Deletes the stage and the items, which all have this object as their QObject parent, while the
  // engine is still alive. The engine itself goes later with the members, after the components and
  // the bridge, which are declared below it.
  _owner.reset();
  // Objects given to deleteLater normally wait for the event loop, which may not run again; this
  // deletes them now.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  _window.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void SceneMirror::Show() { _window->show(); }

void SceneMirror::Sync() {
  if (_runtime.ChangeSerial() != _serial || _runtime.HasChanges()) SyncChanges();
  // Done even when nothing changed, because a hidden screen falls due by the passing of time
  // alone.
  if (_ready) ReleaseOldScreens();
}

void SceneMirror::SyncChanges() {
  // Taken even when the mirror is not ready, so that the runtime's list of changes does not pile
  // up.
  Scene::SceneChanges changes = _runtime.TakeChanges();
  _serial = _runtime.ChangeSerial();
  if (!_ready) return;
  QElapsedTimer timer;
  timer.start();
  const std::size_t before = _entries.size();
  // Entries hold plain pointers to nodes, so those of destroyed nodes must go before the steps
  // below follow any entry to its node.
  for (std::uint64_t id : changes.destroyed) {
    Remove(id);
    _screens.Forget(id);
  }
  // Scroll lists whose rows may have come into view or gone out of it: they
  // are walked once, after every change is in.
  std::vector<Scene::ScrollList*> scrolled;
  auto noteScrolled = [&scrolled](Scene::ScrollList* list) {
    if (list != nullptr && std::find(scrolled.begin(), scrolled.end(), list) == scrolled.end()) {
      scrolled.push_back(list);
    }
  };
  for (Scene::Node* node : changes.changed) {
    Entry* entry = Find(node->Id());
    bool revealed = false;
    if (entry != nullptr) {
      // Read before Apply, which overwrites the entry's flag. A node switched on again may have
      // children that changed or were added while it was hidden and still have no items, so it has
      // to be walked again.
      revealed = node->ActiveSelf() && !entry->activeSelf;
      if (node->Revision() != entry->revision) Apply(*entry);
      // Separate from Apply: looks and layout have revisions of their own, so a node that only
      // moved does not have its other properties compared.
      if (node->LayoutRevision() != entry->layoutRevision) PlaceSubtree(*node);
      if (node->Kind() == Scene::NodeKind::ScrollList) noteScrolled(static_cast<Scene::ScrollList*>(node));
    }
    if (node->Parent() == &_runtime.Root()) NoteScreen(*node);
    // Inside a scroll list it depends on the view whether a node gets an item, so the list is
    // noted instead of revealing the node here. Many changed rows then cost one walk of their
    // list.
    if (Scene::ScrollList* list = ScrollListOf(*node)) {
      noteScrolled(list);
    } else if ((entry == nullptr || revealed) && node->ActiveInHierarchy()) {
      // From the highest node still without an item: all it shows is new.
      Scene::Node* top = node;
      while (entry == nullptr && top->Parent() != nullptr && Find(top->Parent()->Id()) == nullptr) top = top->Parent();
      Reveal(*top, nullptr, 0);
    }
  }
  for (Scene::ScrollList* list : scrolled) {
    // A list that is hidden or has no item yet is passed over; Reveal works out its view when the
    // list itself comes to show.
    if (list->ActiveInHierarchy() && Find(list->Id()) != nullptr) Reveal(*list, nullptr, 0);
  }
  // Only the stage was there before, so this was the first filling of the window; the stage is
  // left out of the number.
  if (before <= 1) {
    _log.Info("Mirror: " + std::to_string(_entries.size() - 1) + " items made in " +
              std::to_string(timer.elapsed()) + " ms");
  }
}

QQuickItem* SceneMirror::ItemOf(const Scene::Node& node) const {
  auto it = _entries.find(node.Id());
  return it == _entries.end() ? nullptr : it->second.item;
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
    // The children of a scroll list belong inside the part that moves, not beside it; without such
    // a part they go on the item itself.
    if (auto* content = entry.item->property("contentItem").value<QQuickItem*>()) return content;
  }
  return entry.item;
}

SceneMirror::Entry* SceneMirror::Create(Scene::Node& node) {
  if (node.IsDestroyed() || node.Parent() == nullptr) return nullptr;
  // Makes missing ancestors first, up to one that has an item. The pointer stays good while
  // further entries are added, since an unordered_map does not move its elements.
  Entry* parent = Ensure(*node.Parent());
  if (parent == nullptr) return nullptr;
  QQuickItem* item = MakeItem(node, ChildHolder(*parent));
  if (item == nullptr) return nullptr;
  StackInOrder(node, item);
  // From here on the entry records what MakeItem has just set. Place and SyncChanges compare
  // against these values, so one left out would be pushed again or, if wrong, leave the item out
  // of date.
  Entry& entry = _entries[node.Id()];
  entry.turned = false;
  entry.node = &node;
  entry.item = item;
  entry.component = KindTable::ComponentOf(node);
  entry.revision = node.Revision();
  entry.layoutRevision = node.LayoutRevision();
  entry.rect = node.LocalRect();
  entry.pivot = node.Pivot();
  entry.activeSelf = node.ActiveSelf();
  EnsureTurn(entry);
  if (node.Kind() == Scene::NodeKind::Image) {
    const auto& image = static_cast<const Scene::Image&>(node);
    ApplyTexture(entry, image.Texture(), image.GetColor());
  }
  // The list's item was made before its content, so it is told only now how far the content
  // reaches.
  NoteScrollContent(node, entry.rect);
  return &entry;
}

void SceneMirror::Reveal(Scene::Node& node, const View* view, float top) {
  if (node.IsDestroyed() || !node.ActiveInHierarchy() || Ensure(node) == nullptr) return;
  // Only the direct children of a vertical list inside a scroll list are rows that can be left
  // out; other nodes in the content get their items wherever they lie.
  const bool rows = view != nullptr && node.Kind() == Scene::NodeKind::VerticalList;
  Scene::Node* content = nullptr;
  View inner{};
  if (node.Kind() == Scene::NodeKind::ScrollList) {
    const auto& list = static_cast<const Scene::ScrollList&>(node);
    content = list.Content();
    inner = ViewOf(list);
  }
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    Scene::Node* child = node.Child(i);
    if (child == nullptr || child->IsDestroyed()) continue;
    if (child == content) {
      // The content starts a new coordinate system: from here `top` counts from this list's top
      // edge, also when the list itself lies inside another one.
      Reveal(*child, &inner, child->LocalRect().y);
      continue;
    }
    if (view == nullptr) {
      Reveal(*child, nullptr, 0);
      continue;
    }
    const Scene::Rect rect = child->LocalRect();
    const float childTop = top + rect.y;
    if (rows) {
      const float bottom = childTop + rect.height;
      // A row that is switched off loses its items at once, however near it is.
      if (!child->ActiveInHierarchy() || bottom < view->keepTop || childTop > view->keepBottom) {
        Release(*child);
        continue;
      }
      // Between the two margins a row stays as it is: one with items keeps them, one without gets
      // none. The gap keeps rows near an edge from being made and dropped again with every small
      // scroll.
      if (bottom < view->showTop || childTop > view->showBottom) continue;
    }
    Reveal(*child, view, childTop);
  }
}

SceneMirror::View SceneMirror::ViewOf(const Scene::ScrollList& list) {
  const float height = list.LocalRect().height;
  float contentBottom = height;
  if (const Scene::Node* content = list.Content()) {
    const Scene::Rect rect = content->LocalRect();
    contentBottom = rect.y + rect.height;
  }
  // As the list's item scrolls: 1 shows the top, 0 the bottom.
  const float top = std::max(0.0f, contentBottom - height) * (1 - list.VerticalPosition());
  return {top - kShowMargin * height, top + height + kShowMargin * height, top - kKeepMargin * height,
          top + height + kKeepMargin * height};
}

Scene::ScrollList* SceneMirror::ScrollListOf(const Scene::Node& node) {
  const Scene::Node* below = &node;
  for (Scene::Node* above = node.Parent(); above != nullptr; below = above, above = above->Parent()) {
    if (above->Kind() != Scene::NodeKind::ScrollList) continue;
    auto* list = static_cast<Scene::ScrollList*>(above);
    // Only the content counts: a node under another child of the list does not scroll with it, and
    // the search goes on outwards. For a scroll list itself this gives the list around it, which
    // is why SyncChanges notes the list separately.
    if (list->Content() == below) return list;
  }
  return nullptr;
}

void SceneMirror::Release(Scene::Node& node) {
  if (Find(node.Id()) == nullptr) return;  // nothing below it has an item either
  // Children go first: once this node's entry is gone, the test above would stop a later Release
  // from reaching them.
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    if (Scene::Node* child = node.Child(i)) Release(*child);
  }
  Remove(node.Id());
}

void SceneMirror::NoteScreen(Scene::Node& node) {
  if (node.ActiveInHierarchy()) {
    _screens.Shown(node.Id());
  } else if (Find(node.Id()) != nullptr) {
    // A screen without an item has nothing to release, so its hiding is not noted.
    _screens.Hidden(node.Id(), _runtime.UnscaledTime());
  }
}

void SceneMirror::ReleaseOldScreens() {
  for (std::uint64_t id : _screens.TakeDue(_runtime.UnscaledTime())) {
    Entry* entry = Find(id);
    // TakeDue has already forgotten the id, so the state is checked again here: the screen may
    // have lost its item since or be active.
    if (entry != nullptr && !entry->node->ActiveInHierarchy()) Release(*entry->node);
  }
}

// Siblings' items may be made in any order: a new one goes before the item
// of the first later sibling that has one, as the scene draws them.
void SceneMirror::StackInOrder(Scene::Node& node, QQuickItem* item) {
  Scene::Node* parent = node.Parent();
  bool after = false;
  for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
    Scene::Node* sibling = parent->Child(i);
    if (sibling == &node) {
      after = true;
      continue;
    }
    if (!after) continue;
    // stackBefore works only between items with the same parent item. If no later sibling
    // qualifies, the new item stays last, where setParentItem put it.
    if (Entry* later = Find(sibling->Id()); later != nullptr && later->item->parentItem() == item->parentItem()) {
      item->stackBefore(later->item);
      return;
    }
  }
}

// A new item with everything of its node set before its bindings first run,
// so that each is evaluated once.
QQuickItem* SceneMirror::MakeItem(const Scene::Node& node, QQuickItem* parentItem) {
  QVariantMap initial = Looks(node);
  initial.insert(QStringLiteral("visible"), node.ActiveSelf());
  initial.insert(Placement(node));
  // QML numbers are doubles, which hold whole numbers exactly up to 2^53.
  initial.insert(QStringLiteral("nodeId"), static_cast<double>(node.Id()));
  QQuickItem* item = _components->Create(KindTable::ComponentOf(node), initial, _engine->rootContext());
  if (item == nullptr) {
    _log.Error("No item could be made for " + node.Path());
    return nullptr;
  }
  item->setParent(_owner.get());
  item->setParentItem(parentItem);
  return item;
}

void SceneMirror::Remove(std::uint64_t id) {
  auto it = _entries.find(id);
  // The stage stays for the mirror's whole life, since other items hang from it.
  if (it == _entries.end() || it->second.item == _stage) return;
  if (!it->second.textureKey.isEmpty()) _textures->Remove(it->second.textureKey);
  QQuickItem* item = it->second.item;
  _entries.erase(it);
  Discard(item);
}

void SceneMirror::Discard(QQuickItem* item) {
  // Hidden and detached at once, so it is gone from the next picture, but deleted later: the call
  // may come from a handler of this very item.
  item->setVisible(false);
  item->setParentItem(nullptr);
  item->deleteLater();
}

void SceneMirror::Apply(Entry& entry) {
  Scene::Node& node = *entry.node;
  // Noted before anything else, so that the same revision is not applied again, even when a step
  // below fails.
  entry.revision = node.Revision();
  entry.activeSelf = node.ActiveSelf();
  // The root is the stage, whatever changes on it.
  if (entry.item == _stage) return;
  // A change between one line and several needs the other component.
  if (KindTable::ComponentOf(node) != entry.component) {
    if (QQuickItem* replacement = MakeItem(node, entry.item->parentItem())) {
      replacement->stackAfter(entry.item);
      // The node items below have the owner as QObject parent; the component's own inner items do
      // not and go with the old item. childItems returns a copy, so moving children does not
      // disturb the loop.
      for (QQuickItem* child : entry.item->childItems()) {
        if (child->parent() == _owner.get()) child->setParentItem(replacement);
      }
      Discard(entry.item);
      entry.item = replacement;
      entry.component = KindTable::ComponentOf(node);
      // The transform belonged to the old item, so the replacement needs its own. If no
      // replacement could be made, the old item stays and is updated below.
      entry.turned = false;
      EnsureTurn(entry);
      return;
    }
  }
  // Not through SetChanged: "visible" reads false inside a hidden parent
  // whatever the item's own flag is.
  entry.item->setVisible(node.ActiveSelf());
  SetChanged(entry.item, Looks(node));
  EnsureTurn(entry);
  if (node.Kind() == Scene::NodeKind::Image) {
    const auto& image = static_cast<const Scene::Image&>(node);
    ApplyTexture(entry, image.Texture(), image.GetColor());
  }
}

// Most nodes are never scaled nor turned; their items carry no transform.
void SceneMirror::EnsureTurn(Entry& entry) {
  // The transform is added once and stays, even when the node goes back to no scale and no turn.
  if (entry.turned || entry.item == _stage) return;
  const Scene::Node& node = *entry.node;
  const Scene::Vec3 scale = node.Scale();
  if (scale.x == 1 && scale.y == 1 && node.RotationZ() == 0) return;
  QString error;
  QObject* turn = _components->CreateFromFile(QStringLiteral("NodeTurn.qml"), _engine->rootContext(), error);
  if (turn == nullptr) {
    _log.Error("The mirror could not turn " + node.Path() + ": " + error.toStdString());
    entry.turned = true;  // once is enough to say so
    return;
  }
  // Owned by the item, so it is deleted with it.
  turn->setParent(entry.item);
  turn->setProperty("target", QVariant::fromValue(static_cast<QObject*>(entry.item)));
  QQmlListReference(entry.item, "transform").append(turn);
  entry.turned = true;
}

void SceneMirror::ApplyTexture(Entry& entry, const Platform::ImagePtr& texture, const Scene::Color& tint) {
  const Scene::Color opaqueTint = tint.WithAlpha(1);
  // Alpha is left out of the comparison, so a fade does not tint the pixels again on every step.
  // Without a texture the tint does not matter.
  if (texture == entry.texture && (texture == nullptr || opaqueTint == entry.tint)) return;
  if (!entry.textureKey.isEmpty()) _textures->Remove(entry.textureKey);
  entry.texture = texture;
  entry.tint = opaqueTint;
  entry.textureKey.clear();
  QString source;
  if (texture != nullptr) {
    QImage image = TintedImage(*texture, opaqueTint);
    if (!image.isNull()) {
      // Each picture gets a new key, such as 42-7 for node 42, because Qt Quick caches images by
      // their URL and would go on showing the old pixels under an unchanged one.
      entry.textureKey = QStringLiteral("%1-%2").arg(entry.node->Id()).arg(++_textureCount);
      _textures->Put(entry.textureKey, std::move(image));
      source = QStringLiteral("image://%1/%2").arg(QString::fromLatin1(TextureProvider::kName), entry.textureKey);
    }
  }
  // An empty source clears the item's picture when there is no texture or its pixels could not be
  // used.
  entry.item->setProperty("source", source);
}

// A node's rectangle is relative to its parent and depends only on its own
// layout and its parent's size: the walk goes down only where a size
// changed, so adding a row to a long list places the row and its list, not
// every row again.
void SceneMirror::PlaceSubtree(Scene::Node& node) {
  Entry* entry = Find(node.Id());
  if (entry == nullptr || !Place(*entry)) return;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    Scene::Node* child = node.Child(i);
    if (child != nullptr && !child->IsDestroyed()) PlaceSubtree(*child);
  }
}

bool SceneMirror::Place(Entry& entry) {
  Scene::Node& node = *entry.node;
  entry.layoutRevision = node.LayoutRevision();
  if (entry.item == _stage) return false;
  const Scene::Rect rect = node.LocalRect();
  const Scene::Vec2 pivot = node.Pivot();
  if (rect == entry.rect && pivot == entry.pivot) return false;
  // Compared before the entry takes the new rectangle. A node that only moved gives false, and
  // PlaceSubtree stops there, as the children's rectangles are relative to it.
  const bool resized = rect.width != entry.rect.width || rect.height != entry.rect.height;
  SetPlacement(entry.item, entry.rect, entry.pivot, rect, pivot);
  entry.rect = rect;
  entry.pivot = pivot;
  NoteScrollContent(node, rect);
  return resized;
}

// A scroll list's content decides how far it scrolls.
void SceneMirror::NoteScrollContent(const Scene::Node& node, const Scene::Rect& rect) {
  Scene::Node* parent = node.Parent();
  if (parent == nullptr || parent->Kind() != Scene::NodeKind::ScrollList ||
      static_cast<Scene::ScrollList*>(parent)->Content() != &node) {
    return;
  }
  if (Entry* list = Find(parent->Id())) {
    // The content's bottom edge in the list's units, the same sum ViewOf uses: y = 20 and a height
    // of 980 give 1000. The two must agree, or rows would be made for another part than the one in
    // view.
    const QVariant bottom = rect.y + rect.height;
    if (list->item->property("contentUnits") != bottom) list->item->setProperty("contentUnits", bottom);
  }
}

bool SceneMirror::Screenshot(const std::string& file, std::string& error) {
  if (!_ready) {
    error = "no picture: the window's items could not be made";
    return false;
  }
  // Brings in changes made since the last Sync, which the picture would otherwise lack.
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

QQuickItem* SceneMirror::CreateOverlay(const QString& file) {
  QObject* object = CreateWindowObject(file);
  auto* item = qobject_cast<QQuickItem*>(object);
  if (item == nullptr) {
    // The file made an object that is not an item; the caller gets null, so it is deleted here.
    // Deleting null does nothing.
    delete object;
    return nullptr;
  }
  item->setParentItem(_stage);
  item->setZ(1e6);  // above every node's item
  return item;
}

QObject* SceneMirror::CreateWindowObject(const QString& file) {
  if (!_ready) return nullptr;
  QString error;
  QObject* object = _components->CreateFromFile(file, _engine->rootContext(), error);
  if (object == nullptr) {
    _log.Error("The mirror could not make " + file.toStdString() + ": " + error.toStdString());
    return nullptr;
  }
  object->setParent(_owner.get());
  return object;
}

void SceneMirror::Tap(std::uint64_t id) {
  Entry* entry = Find(id);
  // Input names its node by id, and the item of a removed node lives on until its deferred
  // deletion, so the entry may be gone. The kind must match before the cast below.
  if (entry == nullptr || entry->node->IsDestroyed() || entry->node->Kind() != Scene::NodeKind::Button) return;
  static_cast<Scene::Button*>(entry->node)->Click();
}

void SceneMirror::Typed(std::uint64_t id, const QString& text) {
  Entry* entry = Find(id);
  if (entry == nullptr || entry->node->IsDestroyed() || entry->node->Kind() != Scene::NodeKind::InputField) return;
  auto* input = static_cast<Scene::InputField*>(entry->node);
  std::string typed = text.toStdString();
  // Also ends the echo: when text written back to the item is reported here again, it equals the
  // field's text and goes no further.
  if (typed == input->Text()) return;
  if (input->ReadOnly() || !input->ActiveInHierarchy()) {
    // The scene refuses the edit, so the item is set back to the field's own text.
    entry->item->setProperty("text", ToQString(input->Text()));
    return;
  }
  input->SetText(typed);
  // The field keeps only what its content type allows (a count: digits):
  // the rest of what was typed goes again at once.
  if (input->Text() != typed) entry->item->setProperty("text", ToQString(input->Text()));
}

void SceneMirror::Selected(std::uint64_t id, int index) {
  Entry* entry = Find(id);
  if (entry == nullptr || entry->node->IsDestroyed() || entry->node->Kind() != Scene::NodeKind::Dropdown) return;
  auto* dropdown = static_cast<Scene::Dropdown*>(entry->node);
  // The item has already moved to the user's choice; when the node does not take it, the item goes
  // back to the node's value.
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
  // Uses the same scale as ViewOf: 1 is the top of the content, 0 its bottom.
  static_cast<Scene::ScrollList*>(entry->node)->SetVerticalPosition(static_cast<float>(position));
}

}  // namespace Velmora::App
