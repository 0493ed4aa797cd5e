#pragma once

#include <QImage>
#include <QString>
#include <QElapsedTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/Log.h"
#include "platform/Image.h"
#include "qt/app/MirrorBridge.h"
#include "scene/Color.h"
#include "scene/Geometry.h"

class QObject;
class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace Velmora::Scene {
class Node;
class Runtime;
}  // namespace Velmora::Scene

namespace Velmora::App {

class MirrorComponents;
class TextureProvider;

// The Qt Quick picture of the scene: one item per node, keyed by the node's
// id and parented like the scene, in a phone-shaped, resizable window. The
// scene keeps its 9:16 shape inside the window (letterboxed) so that text
// and round shapes never stretch. Each Sync pushes what changed since the
// last one; what the user does goes back as calls on the nodes.
class SceneMirror final : public MirrorInput {
 public:
  // What the mirror may spend per frame making items of hidden nodes.
  static constexpr qint64 kIdleBudgetNs = 2'000'000;

  SceneMirror(Scene::Runtime& runtime, Log& log, int width, int height);
  ~SceneMirror() override;
  SceneMirror(const SceneMirror&) = delete;
  SceneMirror& operator=(const SceneMirror&) = delete;

  // False (with the reason logged) when the QML components did not compile.
  bool IsReady() const { return _ready; }
  void Show();
  // Brings the items up to date with the scene; one comparison when nothing
  // changed.
  void Sync();
  // Syncs, renders the window and writes it as a PNG.
  bool Screenshot(const std::string& file, std::string& error);

  // Called after each render pass of the window with what it took.
  void OnRendered(std::function<void(double ms)> listener) { _rendered = std::move(listener); }

  QQuickWindow& Window() { return *_window; }
  MirrorBridge& Bridge() { return *_bridge; }
  TextureProvider& Textures() { return *_textures; }
  // An item of one of the module's other files, drawn over the whole scene
  // (the viewfinder); null when it cannot be made. The mirror owns it.
  QQuickItem* CreateOverlay(const QString& file);
  // An object of one of the module's files that is not an item (the file
  // chooser), for this window; null when it cannot be made.
  QObject* CreateWindowObject(const QString& file);
  // The item that shows a node; null when it has none (yet).
  QQuickItem* ItemOf(const Scene::Node& node) const;
  std::size_t ItemCount() const { return _entries.size(); }
  // Hidden nodes whose items are still to be made.
  std::size_t DeferredCount() const { return _deferred.size(); }

  // MirrorInput
  void Tap(std::uint64_t id) override;
  void Typed(std::uint64_t id, const QString& text) override;
  void Selected(std::uint64_t id, int index) override;
  void Toggled(std::uint64_t id, bool on) override;
  void Scrolled(std::uint64_t id, double position) override;

 private:
  struct Entry {
    Scene::Node* node = nullptr;
    QQuickItem* item = nullptr;
    const char* component = nullptr;  // the kind table's file the item was made from
    std::uint64_t revision = 0;
    std::uint64_t layoutRevision = 0;
    Scene::Rect rect{-1, -1, -1, -1};
    Scene::Vec2 pivot{0.5f, 0.5f};
    bool turned = false;  // the item has its NodeTurn transform
    Platform::ImagePtr texture;
    Scene::Color tint;
    QString textureKey;
  };

  Entry* Ensure(Scene::Node& node);
  Entry* Create(Scene::Node& node);
  // Items of nodes that are not shown are made later: at once when they
  // come to show, otherwise a few per frame within kIdleBudgetNs.
  void Defer(Scene::Node& node);
  void MakeDeferred();
  // Puts a new item among its siblings' items in the scene's order.
  void StackInOrder(Scene::Node& node, QQuickItem* item);
  QQuickItem* MakeItem(const Scene::Node& node, QQuickItem* parentItem);
  void Remove(std::uint64_t id);
  static void Discard(QQuickItem* item);
  void Apply(Entry& entry);
  // Gives the item its transform once its node is scaled or turned.
  void EnsureTurn(Entry& entry);
  void ApplyTexture(Entry& entry, const Platform::ImagePtr& texture, const Scene::Color& tint);
  void PlaceSubtree(Scene::Node& node);
  // Places the entry's item; true when its size changed, which is when its
  // children's rectangles may have changed with it.
  bool Place(Entry& entry);
  void NoteScrollContent(const Scene::Node& node, const Scene::Rect& rect);
  Entry* Find(std::uint64_t id);
  // The item that children of this entry's node go into.
  QQuickItem* ChildHolder(Entry& entry) const;

  Scene::Runtime& _runtime;
  Log& _log;
  std::unique_ptr<QQuickWindow> _window;
  std::unique_ptr<QQmlEngine> _engine;
  std::unique_ptr<MirrorBridge> _bridge;
  std::unique_ptr<MirrorComponents> _components;
  std::unique_ptr<QObject> _owner;  // owns every item; the scene's tree only parents them visually
  TextureProvider* _textures = nullptr;  // owned by the engine
  QQuickItem* _stage = nullptr;
  std::unordered_map<std::uint64_t, Entry> _entries;
  std::unordered_map<std::uint64_t, Scene::Node*> _deferred;
  bool _shownSinceDeferring = false;  // a node came to show: deferred ones may show now
  std::uint64_t _serial = ~std::uint64_t{0};
  std::uint64_t _textureCount = 0;
  bool _ready = false;
  std::function<void(double)> _rendered;
  QElapsedTimer _renderClock;
};

}  // namespace Velmora::App
