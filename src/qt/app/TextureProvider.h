#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QQuickImageProvider>
#include <QString>

namespace Velmora::App {

// The pictures of the scene's images, served to the mirror's items as
// "image://velmora/<key>". Keys are never reused, so nothing is cached
// under an old picture.
class TextureProvider final : public QQuickImageProvider {
 public:
  static constexpr const char* kName = "velmora";

  TextureProvider();

  void Put(const QString& key, QImage image);
  void Remove(const QString& key);

  QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

 private:
  QMutex _mutex;  // the scene graph may ask from its own thread
  QHash<QString, QImage> _images;
};

}  // namespace Velmora::App
