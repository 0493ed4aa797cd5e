/*
 * Shows camera frames in a QML overlay and reports whether the user captures or cancels. Open
 * stores the callback, and its presence is what counts as open: frames and answers that come
 * without it are dropped. Each frame gets a new key in the texture provider, of which the latest
 * is held until the next frame or Close.
 */
#include "qt/app/MirrorViewfinder.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include "qt/app/MirrorBridge.h"
#include "qt/app/SceneMirror.h"
#include "qt/app/TextureProvider.h"

namespace Velmora::App {

MirrorViewfinder::MirrorViewfinder(SceneMirror& mirror) : _mirror(mirror) {
  // Installed for good: an answer may close the view while it runs.
  _mirror.Bridge().OnViewfinderAnswer([this](bool capture) {
    if (!_answered) return;
    // Run from a copy, because the callback may call Close, which clears _answered while it runs.
    auto answered = _answered;
    answered(capture);
  });
}

MirrorViewfinder::~MirrorViewfinder() {
  _mirror.Bridge().OnViewfinderAnswer(nullptr);
  DropFrame();
}

void MirrorViewfinder::Open(std::function<void(bool capture)> answered) {
  if (_item == nullptr) _item = _mirror.CreateOverlay(QStringLiteral("Viewfinder.qml"));
  if (_item == nullptr) {
    // Nothing to show it in: as if the driver had cancelled.
    QTimer::singleShot(0, _mirror.Window().contentItem(), [answered = std::move(answered)] {
      if (answered) answered(false);
    });
    return;
  }
  _answered = std::move(answered);
  _item->setProperty("frameSource", QString());
  _item->setVisible(true);
}

void MirrorViewfinder::ShowFrame(const QImage& frame) {
  if (!IsOpen() || _item == nullptr || frame.isNull()) return;
  // No more pixels than the overlay shows.
  const QSize shown = _item->size().toSize();
  QImage fitted = frame;
  if (shown.isValid() && (frame.width() > shown.width() || frame.height() > shown.height())) {
    // A 1280 x 720 frame for a 640 x 640 overlay becomes 640 x 360.
    fitted = frame.scaled(shown, Qt::KeepAspectRatio, Qt::FastTransformation);
  }
  const QString previous = _frameKey;
  _frameKey = QStringLiteral("viewfinder-%1").arg(++_frames);
  _mirror.Textures().Put(_frameKey, std::move(fitted));
  _item->setProperty("frameSource",
                     QStringLiteral("image://%1/%2").arg(QString::fromLatin1(TextureProvider::kName), _frameKey));
  // Removed only after frameSource names the new key, so the item never points at a key already
  // gone.
  if (!previous.isEmpty()) _mirror.Textures().Remove(previous);
}

void MirrorViewfinder::Close() {
  _answered = nullptr;
  if (_item != nullptr) {
    _item->setVisible(false);
    _item->setProperty("frameSource", QString());
  }
  DropFrame();
}

void MirrorViewfinder::DropFrame() {
  if (_frameKey.isEmpty()) return;
  _mirror.Textures().Remove(_frameKey);
  _frameKey.clear();
}

}  // namespace Velmora::App
