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
#include "qt/app/ScreenKeeper.h"
#include "scene/Color.h"
#include "scene/Geometry.h"

class QObject;
class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace Velmora::Scene {
class Node;
class Runtime;
class ScrollList;
}  // namespace Velmora::Scene

namespace Velmora::App {

class MirrorComponents;
class TextureProvider;

// The Qt Quick picture of the scene: an item per node that shows, keyed by
// the node's id and parented like the scene, in a phone-shaped, resizable
// window. The scene keeps its 9:16 shape inside the window (letterboxed) so
// that text and round shapes never stretch. Each Sync pushes what changed
// since the last one; what the user does goes back as calls on the nodes.
//
// Items follow the screen, not the scene: a node gets its item when it first
// shows (active, and for the rows of a scroll list's lists, near the part of
// the list in view); the rows a scroll list holds but does not show have
// none; a screen (a child of the root) hidden a while loses its items,
// except the last kScreensKept hidden, so that going back is instant.
class SceneMirror final : public MirrorInput {
 public:
  // Rows this far (in viewport heights) above or below the part of a scroll
  // list in view get their items, so that scrolling never shows a gap...
  static constexpr float kShowMargin = 1;
  // ...and rows further than this lose them again.
  static constexpr float kKeepMargin = 2;
  static constexpr std::size_t kScreensKept = 2;
  static constexpr double kScreenReleaseSeconds = 5;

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
  // The items there are now, the stage included.
  std::size_t ItemCount() const { return _entries.size(); }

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
    bool activeSelf = true;  // the node's own flag when last applied
    Platform::ImagePtr texture;
    Scene::Color tint;
    QString textureKey;
  };

  // The part of a scroll list's content that has items, in the list's own
  // units (its top edge is 0): rows overlapping `show` get theirs, rows
  // outside `keep` lose them.
  struct View {
    float showTop, showBottom, keepTop, keepBottom;
  };

  void SyncChanges();
  Entry* Ensure(Scene::Node& node);
  Entry* Create(Scene::Node& node);
  // Makes the items of a node that shows and of what shows below it; `view`
  // is that of the scroll list the node is in (null outside any), `top` the
  // node's top edge in that list's units.
  void Reveal(Scene::Node& node, const View* view, float top);
  static View ViewOf(const Scene::ScrollList& list);
  // The scroll list whose content holds the node, if any.
  static Scene::ScrollList* ScrollListOf(const Scene::Node& node);
  // Takes the items of a node and of everything below it.
  void Release(Scene::Node& node);
  // Notes screens hidden and shown, and releases those hidden too long.
  void NoteScreen(Scene::Node& node);
  void ReleaseOldScreens();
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
  ScreenKeeper _screens{kScreensKept, kScreenReleaseSeconds};
  std::uint64_t _serial = ~std::uint64_t{0};
  std::uint64_t _textureCount = 0;
  bool _ready = false;
  std::function<void(double)> _rendered;
  QElapsedTimer _renderClock;
};

}  // namespace Velmora::App
