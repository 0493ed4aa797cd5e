// The camera of a device without one: the driver picks an image file, which
// comes back as a JPEG no larger than asked for; backing out is an empty
// path. And the camera of a device that has none at all.

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

#include "TestSupport.h"
#include "platform/fakes/CapturingLog.h"
#include "qt/platform/AbsentCamera.h"
#include "qt/platform/FileChooserCamera.h"

namespace Velmora::QtPlatformTests {
namespace {

using QtPlatform::AbsentCamera;
using QtPlatform::FileChooserCamera;

// Answers each request when the test says so, from the event loop.
class ScriptedChooser final : public QtPlatform::ImageChooser {
 public:
  void Choose(std::function<void(const std::string& path)> chosen) override {
    ++opened;
    _pending = std::move(chosen);
  }
  void Answer(const std::string& path) {
    QTimer::singleShot(0, [done = std::move(_pending), path] { done(path); });
    _pending = nullptr;
  }
  int opened = 0;

 private:
  std::function<void(const std::string&)> _pending;
};

class FileChooserCameraTest : public ::testing::Test {
 protected:
  // Asks for a picture, lets the chooser answer `chosen`, and waits for the
  // camera's answer, which must come later.
  std::optional<std::string> Take(const std::string& chosen, int maxSize = 2048) {
    std::optional<std::string> answer;
    camera.TakePicture(maxSize, [&](const std::string& path) { answer = path; });
    EXPECT_FALSE(answer.has_value()) << "answered inside TakePicture";
    EXPECT_TRUE(camera.IsBusy());
    chooser.Answer(chosen);
    EXPECT_TRUE(WaitUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(camera.IsBusy());
    return answer;
  }
  QString Picture(const char* name, int width, int height, const char* format) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    EXPECT_TRUE(image.save(path, format));
    return path;
  }

  QTemporaryDir dir;
  Fakes::CapturingLog log;
  ScriptedChooser chooser;
  FileChooserCamera camera{chooser, log};
};

TEST_F(FileChooserCameraTest, AChosenImageComesBackAsAJpegNoLargerThanAsked) {
  EXPECT_TRUE(camera.IsPresent());
  EXPECT_FALSE(camera.IsBusy());
  struct Case {
    const char* file;
    const char* format;
    int width, height;
    int expectedWidth, expectedHeight;
  };
  const Case cases[] = {
      {"scan.png", "PNG", 4000, 3000, 2048, 1536},     // a big scan shrinks, aspect kept
      {"receipt.jpg", "JPEG", 1200, 1600, 1200, 1600},  // a small photo keeps its size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QString source = Picture(c.file, c.width, c.height, c.format);
    const auto path = Take(source.toStdString());
    ASSERT_TRUE(path.has_value());
    ASSERT_NE(*path, source.toStdString()) << "the chosen file itself is never handed over";
    QImageReader reader(QString::fromStdString(*path));
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), QSize(c.expectedWidth, c.expectedHeight));
    const auto loaded = camera.LoadImage(*path, 512);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(std::max(loaded->width, loaded->height), 512);
  }
  EXPECT_EQ(chooser.opened, 2);
}

TEST_F(FileChooserCameraTest, BackingOutAndFilesThatAreNotImages) {
  EXPECT_EQ(Take(""), std::string()) << "backing out is a cancelled picture";

  // The form is handed the file as it is, and says it cannot load it.
  const QString notes = dir.filePath("notes.jpg");
  WriteFile(notes, "no es una imagen");
  EXPECT_EQ(Take(notes.toStdString()), notes.toStdString());
  EXPECT_TRUE(log.Contains(Fakes::CapturingLog::Level::Warning, "not an image")) << log.All();
  EXPECT_EQ(camera.LoadImage(notes.toStdString(), 2048), nullptr);
}

TEST_F(FileChooserCameraTest, ASecondRequestWhileChoosingIsRefusedWithoutASecondChooser) {
  std::optional<std::string> first, second;
  camera.TakePicture(2048, [&](const std::string& path) { first = path; });
  camera.TakePicture(2048, [&](const std::string& path) { second = path; });
  EXPECT_FALSE(second.has_value()) << "answered inside TakePicture";
  ASSERT_TRUE(WaitUntil([&] { return second.has_value(); }));
  EXPECT_EQ(*second, "");
  EXPECT_EQ(chooser.opened, 1);
  EXPECT_TRUE(camera.IsBusy());
  chooser.Answer(Picture("late.png", 300, 200, "PNG").toStdString());
  ASSERT_TRUE(WaitUntil([&] { return first.has_value(); }));
  EXPECT_FALSE(first->empty());
}

TEST(AbsentCamera, IsNotPresentAndAnswersLaterWithNothing) {
  AbsentCamera camera;
  EXPECT_FALSE(camera.IsPresent());
  EXPECT_FALSE(camera.IsBusy());
  std::optional<std::string> answer;
  camera.TakePicture(2048, [&](const std::string& path) { answer = path; });
  EXPECT_FALSE(answer.has_value()) << "answered inside TakePicture";
  ASSERT_TRUE(WaitUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(*answer, "");
}

}  // namespace
}  // namespace Velmora::QtPlatformTests
