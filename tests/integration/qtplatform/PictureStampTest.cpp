// The stamp drawn on real JPEGs, with a window system (offscreen): where it
// changes the picture, the picture's orientation, and the file written.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "TestSupport.h"
#include "platform/fakes/CapturingLog.h"
#include "qt/platform/PictureStore.h"
#include "qt/platform/ScriptedCamera.h"
#include "ui/forms/PhotoStamp.h"

namespace Velmora::QtPlatformTests {
namespace {

// No band at all: the picture written anew exactly as a stamped one is,
// but with nothing drawn on it.
class NoStamp final : public Platform::PictureStamp {
 public:
  Platform::StampBand Fit(int, int) const override { return {}; }
};

const Models::User kDriver = [] {
  Models::User user;
  user.name = "Lucía";
  user.surname = "Martín Núñez";
  return user;
}();
const Models::Vehicle kVan = [] {
  Models::Vehicle vehicle;
  vehicle.plate = "4821 KLM";
  return vehicle;
}();
const PhotoStamp kStamp(DateTime::FromParts(2027, 1, 3, 10, 42), &kDriver, &kVan,
                        Platform::PositionFix{39.47028, -0.37681, 12.0, DateTime::FromParts(2027, 1, 3, 10, 42)});

// A picture with detail everywhere, as a photo has: gradients and a fine
// pattern that a JPEG cannot keep exactly.
QImage Scene(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int texture = ((x * 7 + y * 13) % 23) * 3;
      image.setPixel(x, y, qRgb((x * 255 / width + texture) % 256, (y * 255 / height + texture) % 256,
                                (128 + (x ^ y) % 64 + texture) % 256));
    }
  }
  return image;
}

// The largest sampling factor of the JPEG's components: its colour blocks
// cover 8 times that many pixels each way.
int MaxSampling(const std::string& jpeg) {
  for (std::size_t i = 0; i + 10 < jpeg.size(); ++i) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(jpeg[at]); };
    if (byte(i) != 0xFF || (byte(i + 1) != 0xC0 && byte(i + 1) != 0xC2)) continue;
    int most = 1;
    for (int c = 0; c < byte(i + 9) && i + 11 + 3 * c < jpeg.size(); ++c) {
      const int factors = byte(i + 11 + 3 * c);
      most = std::max({most, factors >> 4, factors & 0x0F});
    }
    return most;
  }
  return 0;
}

bool HasExif(const std::string& jpeg) { return jpeg.find(std::string("Exif\0\0", 6)) != std::string::npos; }

// A JPEG whose EXIF says to turn it a quarter clockwise to show it (as a
// phone held upright writes its landscape sensor's picture).
std::string TurnedJpeg(const QImage& stored) {
  const QString path = QDir::temp().filePath("velmora-turned-source.jpg");
  stored.save(path, "JPEG", 95);
  std::string jpeg = ReadFile(path);
  QFile::remove(path);
  const std::string tiff("MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0", 26);
  const std::string body = std::string("Exif\0\0", 6) + tiff;
  const std::size_t length = body.size() + 2;
  const std::string app1 = std::string("\xFF\xE1", 2) + static_cast<char>(length >> 8) +
                           static_cast<char>(length & 0xFF) + body;
  return jpeg.insert(2, app1);
}

class PictureStamp : public ::testing::Test {
 protected:
  QString Write(const QString& name, const std::string& bytes) {
    const QString path = dir.filePath(name);
    WriteFile(path, bytes);
    return path;
  }
  QString Save(const QString& name, const QImage& image) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path, "JPEG", 95));
    return path;
  }
  std::string Stamp(const QString& path, const Platform::PictureStamp& stamp) {
    const std::string stamped = store.Stamp(path.toStdString(), stamp);
    EXPECT_FALSE(stamped.empty()) << log.All();
    return stamped;
  }
  static QImage Read(const std::string& path) {
    return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
  }

  QTemporaryDir dir;
  Fakes::CapturingLog log;
  QtPlatform::PictureStore store{log};
};

TEST_F(PictureStamp, OnlyTheBandAndTheJpegBlocksItTouchesChange) {
  const int width = 1200, height = 900;
  const QString source = Save("camera.jpg", Scene(width, height));
  const std::string plain = Stamp(source, NoStamp());
  const std::string stamped = Stamp(source, kStamp);
  EXPECT_TRUE(QFileInfo::exists(source)) << "a file not of the store stays";

  const std::string bytes = ReadFile(QString::fromStdString(stamped));
  ASSERT_GE(bytes.size(), 3u);
  EXPECT_EQ(bytes.substr(0, 3), "\xFF\xD8\xFF");
  EXPECT_FALSE(HasExif(bytes));
  const int sampling = MaxSampling(bytes);
  ASSERT_GE(sampling, 1);
  EXPECT_EQ(sampling, MaxSampling(ReadFile(QString::fromStdString(plain))));

  const QImage before = Read(plain);
  const QImage after = Read(stamped);
  ASSERT_EQ(after.size(), QSize(width, height));
  ASSERT_EQ(before.size(), after.size());

  // The band (30 px text on 1200 px: 36 px lines, 18 px padding, 3 lines).
  const Platform::StampBand band = kStamp.Fit(width, height);
  ASSERT_EQ(band.fontPixels, 30);
  const QRect drawn(0, height - band.height, band.width, band.height);
  // Whole blocks: the colour blocks are the coarsest, `sampling` times 8
  // pixels; the decoder blends each colour sample with its neighbours, so
  // one pixel beyond them may move too.
  const int block = 8 * sampling;
  const int blockRight = (drawn.right() / block + 1) * block;
  const int blockTop = drawn.top() / block * block;
  const QRect reach(0, blockTop - (sampling > 1 ? 1 : 0), blockRight + (sampling > 1 ? 1 : 0),
                    height - blockTop + (sampling > 1 ? 1 : 0));

  int changedInBand = 0;
  int changedOutside = 0;
  QPoint firstOutside;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (before.pixel(x, y) == after.pixel(x, y)) continue;
      if (drawn.contains(x, y)) ++changedInBand;
      if (!reach.contains(x, y) && changedOutside++ == 0) firstOutside = {x, y};
    }
  }
  EXPECT_EQ(changedOutside, 0) << "first at " << firstOutside.x() << ", " << firstOutside.y() << "; band "
                               << band.width << " x " << band.height << ", blocks of " << block;
  // Most of the band is darkened (the text is a small part of it).
  EXPECT_GT(changedInBand, drawn.width() * drawn.height() * 9 / 10);
  // Darker behind the text, and white text on it.
  const QRgb corner = after.pixel(2, height - 2);
  EXPECT_LT(qGray(corner), qGray(before.pixel(2, height - 2)));
  int white = 0;
  for (int y = drawn.top(); y < height; ++y) {
    for (int x = 0; x < drawn.width(); ++x) white += qGray(after.pixel(x, y)) > 220 ? 1 : 0;
  }
  EXPECT_GT(white, 500);
}

TEST_F(PictureStamp, ThePictureIsWrittenUprightWithTheBandAtItsBottomLeft) {
  // Stored landscape, a red stripe along its top; shown turned a quarter
  // clockwise: portrait, the stripe along the right.
  QImage stored = Scene(600, 400);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 600; ++x) stored.setPixel(x, y, qRgb(230, 20, 20));
  }
  const QString source = Write("turned.jpg", TurnedJpeg(stored));
  ASSERT_EQ(QImageReader(source).transformation(), QImageIOHandler::TransformationRotate90);

  const std::string stamped = Stamp(source, kStamp);
  const std::string bytes = ReadFile(QString::fromStdString(stamped));
  EXPECT_FALSE(HasExif(bytes)) << "the turn is in the pixels, nothing says to turn them again";
  QImageReader raw(QString::fromStdString(stamped));
  raw.setAutoTransform(false);
  const QImage upright = raw.read().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(upright.size(), QSize(400, 600));
  const QRgb right = upright.pixel(385, 300);
  EXPECT_GT(qRed(right), 180);
  EXPECT_LT(qGreen(right), 80);
  EXPECT_LT(qRed(upright.pixel(15, 300)), 180) << "no stripe on the left";
  // The band sits at the bottom-left of the upright picture: darker there
  // than at the top-left.
  const Platform::StampBand band = kStamp.Fit(400, 600);
  EXPECT_LT(qGray(upright.pixel(2, 598)), 90);
  EXPECT_GT(qGray(upright.pixel(2, 600 - band.height - 20)), qGray(upright.pixel(2, 598)));
}

TEST_F(PictureStamp, APictureThatCannotBeReadIsNotStamped) {
  const QString source = Write("broken.jpg", "\xFF\xD8\xFF not a picture");
  EXPECT_EQ(store.Stamp(source.toStdString(), kStamp), "");
  EXPECT_TRUE(log.Contains(Fakes::CapturingLog::Level::Warning, "Photo stamp: the picture cannot be read"));
  EXPECT_EQ(ReadFile(source), "\xFF\xD8\xFF not a picture");
}

TEST_F(PictureStamp, TheCamerasOwnPictureGoesOnceStamped) {
  QtPlatform::ScriptedCamera camera(log);
  const QString sample = Save("sample.jpg", Scene(320, 240));
  ASSERT_TRUE(camera.SetMode("file", sample.toStdString()));
  std::optional<std::string> taken;
  camera.TakePicture(2048, [&](const std::string& path) { taken = path; });
  ASSERT_TRUE(WaitUntil([&] { return taken.has_value(); }));
  ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(*taken)));
  const std::string stamped = camera.StampPicture(*taken, kStamp);
  ASSERT_FALSE(stamped.empty()) << log.All();
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(*taken)));
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(stamped)));
  EXPECT_TRUE(QFileInfo::exists(sample));
  EXPECT_EQ(Read(stamped).size(), QSize(320, 240));
}

}  // namespace
}  // namespace Velmora::QtPlatformTests
