/*
 * Turns the bytes of a JPEG or PNG into a packed RGBA image whose longest side keeps to a limit.
 * The leading bytes pick the format, the reader scales while decoding when the size is known
 * beforehand, and a second step scales whatever still comes out too large. A file is read whole
 * and takes the same path. Failures come back as null, and no state is kept between calls.
 */
#include "qt/platform/QtImageDecoder.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstring>

#include "qt/platform/QtStrings.h"

namespace Velmora::QtPlatform {

namespace {

// Only the two formats photos come in; other bytes are not decoded at all.
const char* FormatOf(const std::string& bytes) {
  static const std::string png("\x89PNG\r\n\x1a\n", 8);
  if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF) {
    return "jpeg";
  }
  if (bytes.compare(0, png.size(), png) == 0) return "png";
  return nullptr;
}

// Integer scaling can round the short side of a very thin picture to zero, so both sides stay at
// least 1: 4000 x 1 within 1000 gives 1000 x 1, not 1000 x 0.
QSize FitInside(QSize size, int maxSide) {
  QSize fitted = size.scaled(maxSide, maxSide, Qt::KeepAspectRatio);
  return {std::max(1, fitted.width()), std::max(1, fitted.height())};
}

}  // namespace

Platform::ImagePtr QtImageDecoder::Decode(const std::string& bytes, int maxSide) const {
  const char* format = FormatOf(bytes);
  if (format == nullptr) return nullptr;

  // fromRawData does not copy, so `bytes` has to outlive the buffer and the reader; both end with
  // this call.
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  reader.setAutoTransform(true);
  // This is the size before the orientation is applied. A quarter turn swaps the sides, but both
  // have the same limit, so the result still fits.
  const QSize stored = reader.size();
  const bool limited = maxSide > 0;
  // Decoding straight to the smaller size saves the memory of a full photo.
  if (limited && stored.isValid() && std::max(stored.width(), stored.height()) > maxSide) {
    reader.setScaledSize(FitInside(stored, maxSide));
  }
  QImage image = reader.read();
  if (image.isNull()) return nullptr;
  if (limited && std::max(image.width(), image.height()) > maxSide) {
    const QSize fitted = FitInside(image.size(), maxSide);
    // `fitted` already carries the aspect, so ignoring it here lands on exactly that size,
    // including a side raised to 1.
    image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  image = image.convertToFormat(QImage::Format_RGBA8888);

  auto out = std::make_shared<Platform::Image>();
  out->width = image.width();
  out->height = image.height();
  const std::size_t rowBytes = static_cast<std::size_t>(out->width) * 4;
  out->rgba.resize(rowBytes * static_cast<std::size_t>(out->height));
  // Copying line by line keeps the output free of the QImage's own line stride: row y starts at y
  // * width * 4.
  for (int y = 0; y < out->height; ++y) {
    std::memcpy(out->rgba.data() + rowBytes * static_cast<std::size_t>(y), image.constScanLine(y), rowBytes);
  }
  return out;
}

Platform::ImagePtr QtImageDecoder::DecodeFile(const std::string& path, int maxSide) const {
  QFile file(ToQString(path));
  if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) return nullptr;
  return Decode(FromBytes(file.readAll()), maxSide);
}

}  // namespace Velmora::QtPlatform
