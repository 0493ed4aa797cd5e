/*
 * Writes pictures under numbered names into a temporary directory made on first use. QTemporaryDir
 * removes it with the store, so returned paths are good only while the store lives. Failures give
 * an empty path.
 */
#include "qt/platform/PictureStore.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>

#include "qt/platform/QtStrings.h"

namespace Velmora::QtPlatform {

PictureStore::PictureStore(Log& log) : _log(log) {}

PictureStore::~PictureStore() = default;

QString PictureStore::NextPath(const QString& suffix) {
  if (!_dir) _dir = std::make_unique<QTemporaryDir>();
  if (!_dir->isValid()) return {};
  return _dir->filePath(QStringLiteral("picture_%1.%2").arg(++_count).arg(suffix));
}

std::string PictureStore::SaveJpeg(const QImage& picture, int maxSize) {
  if (picture.isNull()) {
    _log.Warning("Camera: no picture to save");
    return {};
  }
  QImage fitted = picture;
  // Only shrinks: with maxSize 1600, 4000x3000 becomes 1600x1200 and 800x600 stays. Zero or less
  // means no limit.
  if (maxSize > 0 && std::max(picture.width(), picture.height()) > maxSize) {
    fitted = picture.scaled(maxSize, maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  const QString path = NextPath(QStringLiteral("jpg"));
  if (path.isEmpty() || !fitted.save(path, "JPEG", 90)) {
    _log.Warning("Camera: the picture could not be written");
    return {};
  }
  return ToStd(path);
}

std::string PictureStore::Copy(const std::string& file) {
  const QFileInfo source(ToQString(file));
  if (!source.isFile()) return {};
  // Keeps the source's suffix and copies the bytes unchanged, with no scaling or re-encoding.
  const QString path = NextPath(source.suffix().isEmpty() ? QStringLiteral("jpg") : source.suffix());
  if (path.isEmpty() || !QFile::copy(source.absoluteFilePath(), path)) return {};
  return ToStd(path);
}

}  // namespace Velmora::QtPlatform
