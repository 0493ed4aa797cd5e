/*
 * Hands out the app's built-in sample pictures as bytes or as a file, either unchanged or scaled
 * and encoded again.
 */
#include "SamplePhoto.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <fstream>

#include "ui/forms/SamplePhotos.h"

namespace Velmora::E2e {

std::string SamplePhotoBytes(int index) { return std::string(SamplePhotos::Bytes(index)); }

bool WriteSamplePhoto(const std::string& path, int index, int longerSide) {
  const std::string_view bytes = SamplePhotos::Bytes(index);
  if (bytes.empty()) return false;
  if (longerSide > 0) {
    // fromRawData copies nothing, so `bytes` must stay valid while the picture is decoded.
    const QImage sample = QImage::fromData(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // Fitting into a square sets the longer side: 640 x 480 with 2048 gives 2048 x 1536.
    return !sample.isNull() &&
           sample.scaled(longerSide, longerSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
               .save(QString::fromStdString(path), "JPEG", 90);
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace Velmora::E2e
