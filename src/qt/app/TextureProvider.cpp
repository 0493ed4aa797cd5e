/*
 * Keeps images by key in a hash that one mutex guards, so pictures can be put in or removed while
 * the scene graph asks for them from another thread.
 */
#include "qt/app/TextureProvider.h"

#include <QMutexLocker>

namespace Velmora::App {

TextureProvider::TextureProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

void TextureProvider::Put(const QString& key, QImage image) {
  QMutexLocker lock(&_mutex);
  _images.insert(key, std::move(image));
}

void TextureProvider::Remove(const QString& key) {
  QMutexLocker lock(&_mutex);
  _images.remove(key);
}

QImage TextureProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
  QImage image;
  {
    // Held for the lookup only; the implicitly shared copy is then scaled without blocking others.
    QMutexLocker lock(&_mutex);
    image = _images.value(id);
  }
  if (!image.isNull() && requestedSize.isValid() && !requestedSize.isEmpty()) {
    image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  if (size != nullptr) *size = image.size();
  return image;
}

}  // namespace Velmora::App
