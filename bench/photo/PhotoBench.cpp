// What stamping a photo costs when it comes back from the camera: the
// picture read (its orientation applied), the band drawn, the JPEG written,
// at the sizes the cameras hand over. It runs in the frame the picture
// comes back in.

#include <QGuiApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>

#include "core/Log.h"
#include "qt/platform/PictureStore.h"
#include "ui/forms/PhotoStamp.h"

namespace {

using namespace Velmora;

// A picture with detail everywhere, as a photo has.
std::string WritePhoto(const QTemporaryDir& dir, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int texture = ((x * 7 + y * 13) % 23) * 3;
      image.setPixel(x, y, qRgb((x * 255 / width + texture) % 256, (y * 255 / height + texture) % 256, 128));
    }
  }
  const QString path = dir.filePath(QStringLiteral("photo-%1.jpg").arg(width));
  image.save(path, "JPEG", 90);
  return path.toStdString();
}

void StampAPhoto(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = width * 3 / 4;
  QTemporaryDir dir;
  const std::string photo = WritePhoto(dir, width, height);
  Models::User driver;
  driver.name = "Lucía";
  driver.surname = "Martín Núñez";
  Models::Vehicle van;
  van.plate = "4821 KLM";
  const PhotoStamp stamp(DateTime::FromParts(2027, 1, 3, 10, 42), &driver, &van,
                         Platform::PositionFix{39.47028, -0.37681, 12.0, DateTime::FromParts(2027, 1, 3, 10, 42)});
  QtPlatform::PictureStore store(NullLog::Instance());
  for (auto _ : state) {
    const std::string stamped = store.Stamp(photo, stamp);
    if (stamped.empty()) state.SkipWithError("not stamped");
    benchmark::DoNotOptimize(stamped);
    QFile::remove(QString::fromStdString(stamped));
  }
}
BENCHMARK(StampAPhoto)->Arg(1280)->Arg(2048)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // text needs a window system's fonts
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
