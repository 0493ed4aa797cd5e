#pragma once

#include <memory>
#include <string>

#include "core/Log.h"
#include "platform/PictureStamp.h"

class QImage;
class QString;
class QTemporaryDir;

namespace Velmora::QtPlatform {

// Where the cameras put the pictures they hand over: files in a folder of
// their own that lives as long as the store (the forms copy what they keep
// into the app's private storage).
class PictureStore {
 public:
  explicit PictureStore(Log& log);
  ~PictureStore();
  PictureStore(const PictureStore&) = delete;
  PictureStore& operator=(const PictureStore&) = delete;

  // The picture as a JPEG file, longest side at most maxSize (0: as it
  // is); empty, with the reason logged, when it cannot be written.
  std::string SaveJpeg(const QImage& picture, int maxSize);
  // A fresh copy of a file, keeping its suffix; empty when it cannot be made.
  std::string Copy(const std::string& file);
  // The picture at `file` as a new JPEG of the store, upright, with the
  // stamp's band drawn over its bottom-left corner (Camera::StampPicture):
  // its path, or empty with the reason logged. A picture of the store's own
  // goes once stamped.
  std::string Stamp(const std::string& file, const Platform::PictureStamp& stamp);

  static constexpr int kJpegQuality = 90;

 private:
  QString NextPath(const QString& suffix);
  bool IsOwn(const QString& file) const;

  Log& _log;
  std::unique_ptr<QTemporaryDir> _dir;
  int _count = 0;
};

}  // namespace Velmora::QtPlatform
