/*
 * Makes small pictures in memory, encodes them with Qt's own writer and checks what QtImageDecoder
 * makes of the bytes. The decoded pixels are read as tightly packed RGBA, four bytes each, row
 * after row. Refused input gives a null pointer, so the tests assert on the pointer before they
 * read the picture.
 */
#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <gtest/gtest.h>

#include "qt/platform/QtImageDecoder.h"

namespace Velmora::QtPlatformTests {
namespace {

using QtPlatform::QtImageDecoder;

// A picture whose left half is red and right half is blue, with a
// half-transparent green top-left pixel.
QImage TwoHalves(int width, int height) {
  QImage image(width, height, QImage::Format_RGBA8888);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixelColor(x, y, x < width / 2 ? QColor(255, 0, 0) : QColor(0, 0, 255));
  }
  // Set after the loops, which would otherwise paint it red.
  image.setPixelColor(0, 0, QColor(0, 255, 0, 128));
  return image;
}

std::string Encode(const QImage& image, const char* format, QImageIOHandler::Transformations transform = {}) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  // For JPEG the transformation is stored as an orientation mark and the pixels stay as they are,
  // so the reader has to turn the picture.
  writer.setTransformation(transform);
  writer.write(image);
  return bytes.toStdString();
}

std::array<int, 4> Pixel(const Platform::Image& image, int x, int y) {
  // In a picture 8 wide, pixel (7, 7) starts at (7 * 8 + 7) * 4 = 252, the last four of its 256
  // bytes.
  const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
  return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

TEST(QtImageDecoder, DecodesJpegAndPngWithinTheSizeLimit) {
  struct Case {
    const char* format;
    int width, height, maxSide, expectedWidth, expectedHeight;
  };
  // The longer side is brought down to the limit and the other follows: 120x360 with limit 90 is
  // divided by 4 and gives 30x90. Pictures within the limit are not enlarged.
  const Case cases[] = {
      {"png", 40, 30, 2048, 40, 30},   {"jpeg", 40, 30, 2048, 40, 30},  {"png", 400, 100, 200, 200, 50},
      {"jpeg", 400, 100, 200, 200, 50}, {"jpeg", 120, 360, 90, 30, 90}, {"png", 64, 64, 64, 64, 64},
  };
  QtImageDecoder decoder;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.width) + "x" + std::to_string(c.height) +
                 " max " + std::to_string(c.maxSide));
    const auto image = decoder.Decode(Encode(TwoHalves(c.width, c.height), c.format), c.maxSide);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, c.expectedWidth);
    EXPECT_EQ(image->height, c.expectedHeight);
    ASSERT_EQ(image->rgba.size(), static_cast<std::size_t>(image->width) * image->height * 4);
    // The samples lie in the middle of each half, (10, 15) and (30, 15) for 40x30, away from the
    // colour border and the green corner. The colour checks leave a margin because JPEG is lossy.
    const auto left = Pixel(*image, image->width / 4, image->height / 2);
    const auto right = Pixel(*image, image->width * 3 / 4, image->height / 2);
    EXPECT_GT(left[0], 200);
    EXPECT_LT(left[2], 60);
    EXPECT_GT(right[2], 200);
    EXPECT_LT(right[0], 60);
    EXPECT_EQ(left[3], 255);
  }
}

TEST(QtImageDecoder, KeepsPngTransparencyAsStraightRgba) {
  const auto image = QtImageDecoder().Decode(Encode(TwoHalves(8, 8), "png"), 2048);
  ASSERT_NE(image, nullptr);
  // Straight alpha keeps green at 255 beside alpha 128; premultiplied it would be about 128.
  EXPECT_EQ(Pixel(*image, 0, 0), (std::array<int, 4>{0, 255, 0, 128}));
  EXPECT_EQ(Pixel(*image, 7, 7), (std::array<int, 4>{0, 0, 255, 255}));
}

TEST(QtImageDecoder, AppliesTheCameraOrientation) {
  // A phone held upright stores a landscape JPEG marked "rotate 90".
  const std::string bytes = Encode(TwoHalves(80, 40), "jpeg", QImageIOHandler::TransformationRotate90);
  const auto image = QtImageDecoder().Decode(bytes, 2048);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 40);
  EXPECT_EQ(image->height, 80);
}

TEST(QtImageDecoder, RefusesBytesThatAreNotJpegOrPng) {
  QtImageDecoder decoder;
  EXPECT_EQ(decoder.Decode("", 2048), nullptr);
  EXPECT_EQ(decoder.Decode("<html>not found</html>", 2048), nullptr);
  // This is an intact picture, so it is refused for its format and not for damage.
  EXPECT_EQ(decoder.Decode(Encode(TwoHalves(8, 8), "bmp"), 2048), nullptr);
  std::string truncated = Encode(TwoHalves(64, 64), "png");
  // The first 40 bytes still hold the PNG signature and the whole header chunk, 33 bytes together,
  // but not the picture data.
  truncated.resize(40);
  EXPECT_EQ(decoder.Decode(truncated, 2048), nullptr);
}

}  // namespace
}  // namespace Velmora::QtPlatformTests
