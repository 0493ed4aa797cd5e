/*
 * Writes pictures into a temporary folder and hands back their paths, with an empty string for
 * failure. SaveJpeg, Copy and Stamp each take a new file name from NextPath, which creates the
 * folder on first use. Stamp reads a picture, has DrawBand paint the text band into its pixels and
 * saves the result as a new JPEG. QTemporaryDir deletes the folder when the store is destroyed, so
 * callers must copy what they want to keep before then.
 */
#include "qt/platform/PictureStore.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>

#include "qt/platform/QtStrings.h"
#include "qt/platform/WindowSystem.h"

namespace Velmora::QtPlatform {
namespace {

// The band as the stamp decided it: black at its opacity, then the lines in
// white, each centred in its line's height, nothing drawn outside it. The
// text is drawn as the stamp measured it: DejaVu Sans, no kerning, no
// hinting.
void DrawBand(QImage& picture, const Platform::StampBand& band) {
  // The band sits on the picture's bottom edge: in a picture 1000 pixels high, a band of 80 starts
  // at y = 920.
  if (band.width <= 0 || band.height <= 0) return;
  const QRect area(0, picture.height() - band.height, band.width, band.height);
  QPainter painter(&picture);
  painter.setClipRect(area);
  // Opacity is clamped to 0..1 before it becomes an alpha value: 0.5 gives 128, and 1.7 gives 255.
  painter.fillRect(area, QColor(0, 0, 0, qRound(std::clamp(band.opacity, 0.0f, 1.0f) * 255)));
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(std::max(1, band.fontPixels));
  font.setKerning(false);
  font.setHintingPreference(QFont::PreferNoHinting);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QFontMetricsF metrics(font);
  // drawText takes the baseline, not the top of the text. With a line height of 20, ascent 12 and
  // descent 4, lead is 2 and the baseline lies 14 below the line's top.
  const qreal lead = (band.lineHeight - (metrics.ascent() + metrics.descent())) / 2;
  qreal top = area.top() + band.padding;
  for (const std::string& line : band.lines) {
    painter.drawText(QPointF(band.padding, top + lead + metrics.ascent()), ToQString(line));
    top += band.lineHeight;
  }
}

}  // namespace

PictureStore::PictureStore(Log& log) : _log(log) {}

PictureStore::~PictureStore() = default;

// The counter goes up with each name, so paths do not repeat within a store: picture_1.jpg, then
// picture_2.png. An empty result means the folder could not be created, and callers must check for
// it.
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
  // Pictures are only ever shrunk: with maxSize 1600, 4000 x 3000 becomes 1600 x 1200, while 800 x
  // 600 stays as it is.
  if (maxSize > 0 && std::max(picture.width(), picture.height()) > maxSize) {
    fitted = picture.scaled(maxSize, maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  const QString path = NextPath(QStringLiteral("jpg"));
  if (path.isEmpty() || !fitted.save(path, "JPEG", kJpegQuality)) {
    _log.Warning("Camera: the picture could not be written");
    return {};
  }
  return ToStd(path);
}

std::string PictureStore::Copy(const std::string& file) {
  const QFileInfo source(ToQString(file));
  if (!source.isFile()) return {};
  const QString path = NextPath(source.suffix().isEmpty() ? QStringLiteral("jpg") : source.suffix());
  if (path.isEmpty() || !QFile::copy(source.absoluteFilePath(), path)) return {};
  return ToStd(path);
}

std::string PictureStore::Stamp(const std::string& file, const Platform::PictureStamp& stamp) {
  // Text needs the fonts of a window system (not there with --headless).
  if (!HasWindowSystem()) {
    _log.Warning("Photo stamp: no text can be drawn without a window system");
    return {};
  }
  const QString source = ToQString(file);
  QImageReader reader(source);
  // The camera's orientation goes into the pixels: the JPEG written has no
  // EXIF to turn it.
  reader.setAutoTransform(true);
  QImage picture = reader.read();
  if (picture.isNull()) {
    _log.Warning("Photo stamp: the picture cannot be read (" + ToStd(reader.errorString()) + ")");
    return {};
  }
  // Gives QPainter a format it can draw on, since it cannot paint on indexed images. The band is
  // fitted afterwards, to the size the picture has once turned upright.
  picture.convertTo(QImage::Format_RGB32);
  DrawBand(picture, stamp.Fit(picture.width(), picture.height()));
  const QString path = NextPath(QStringLiteral("jpg"));
  if (path.isEmpty() || !picture.save(path, "JPEG", kJpegQuality)) {
    _log.Warning("Photo stamp: the stamped picture could not be written");
    return {};
  }
  // The source goes only after the new file is saved, so a failed stamp leaves it in place. Files
  // from outside the store's folder are kept.
  if (IsOwn(source)) QFile::remove(source);
  return ToStd(path);
}

// Only files directly in the folder count; one in a sub-folder does not.
bool PictureStore::IsOwn(const QString& file) const {
  return _dir && _dir->isValid() && QFileInfo(file).absolutePath() == QFileInfo(_dir->path()).absoluteFilePath();
}

}  // namespace Velmora::QtPlatform
