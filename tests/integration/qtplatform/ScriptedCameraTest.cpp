/*
 * Drives the scripted camera through its modes and checks what a caller sees: whether a camera is
 * present, whether it is busy, and which path the callback gets. A shared helper takes a picture
 * and waits for the answer, which must arrive after TakePicture has returned. The last test asks
 * for a stamp in a program without a window system and expects the picture to be left alone.
 */
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/fakes/CapturingLog.h"
#include "qt/platform/ScriptedCamera.h"
#include "ui/forms/PhotoStamp.h"

namespace Velmora::QtPlatformTests {
namespace {

using QtPlatform::ScriptedCamera;

class ScriptedCameraTest : public ::testing::Test {
 protected:
  // Asks for a picture and waits for the answer, which must come later.
  std::optional<std::string> Take() {
    // Empty until the callback runs, which keeps "no answer yet" apart from an answer that carries
    // an empty path.
    std::optional<std::string> answer;
    camera.TakePicture(2048, [&](const std::string& path) { answer = path; });
    EXPECT_FALSE(answer.has_value()) << "answered inside TakePicture";
    EXPECT_TRUE(camera.IsBusy());
    EXPECT_TRUE(WaitUntil([&] { return answer.has_value(); }));
    return answer;
  }

  QTemporaryDir dir;
  Fakes::CapturingLog log;
  ScriptedCamera camera{log};
};

TEST_F(ScriptedCameraTest, StartsWithoutACamera) {
  EXPECT_FALSE(camera.IsPresent());
  EXPECT_FALSE(camera.IsBusy());
}

TEST_F(ScriptedCameraTest, FileModeAnswersWithAFreshCopyEachTime) {
  const QString source = dir.filePath("sample.jpg");
  QImage(300, 200, QImage::Format_RGB32).save(source, "JPEG");
  ASSERT_TRUE(camera.SetMode("file", source.toStdString()));
  EXPECT_TRUE(camera.IsPresent());
  EXPECT_FALSE(camera.IsBusy());

  const auto first = Take();
  const auto second = Take();
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, source.toStdString());
  // Two pictures from one source need different paths, so that deleting or changing one copy
  // leaves the other intact.
  EXPECT_NE(*first, *second);
  EXPECT_EQ(ReadFile(QString::fromStdString(*first)), ReadFile(source));
  EXPECT_FALSE(camera.IsBusy());

  // The 150 limit applies to the longer side here: 300 x 200 is halved to 150 x 100, keeping its
  // proportions.
  const auto image = camera.LoadImage(*first, 150);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 150);
  EXPECT_EQ(image->height, 100);
  EXPECT_EQ(camera.LoadImage(dir.filePath("missing.jpg").toStdString(), 150), nullptr);
}

TEST_F(ScriptedCameraTest, FileThatCannotBeReadComesBackAsItsOwnPath) {
  const std::string missing = dir.filePath("missing.jpg").toStdString();
  camera.SetMode(ScriptedCamera::Mode::File, missing);
  // The unreadable path is handed on as the answer, so the caller meets the failure when it tries
  // to use the file.
  EXPECT_EQ(Take(), missing);
}

TEST_F(ScriptedCameraTest, OtherModes) {
  ASSERT_TRUE(camera.SetMode("cancel"));
  EXPECT_TRUE(camera.IsPresent());
  EXPECT_EQ(Take(), "");
  ASSERT_TRUE(camera.SetMode("busy"));
  EXPECT_TRUE(camera.IsPresent());
  // This mode reports busy with no picture under way, so Take is not used here: it would wait for
  // an answer.
  EXPECT_TRUE(camera.IsBusy());
  ASSERT_TRUE(camera.SetMode("absent"));
  EXPECT_FALSE(camera.IsPresent());
  // An unknown name is refused and the mode set before it, absent, stays in force.
  EXPECT_FALSE(camera.SetMode("flash"));
  EXPECT_EQ(camera.CurrentMode(), ScriptedCamera::Mode::Absent);
}

// This program has no window system (as the --headless app): no fonts, so
// no stamp, and the picture stays as it was taken.
TEST_F(ScriptedCameraTest, WithoutAWindowSystemNothingIsStamped) {
  const QString source = dir.filePath("sample.jpg");
  QImage(300, 200, QImage::Format_RGB32).save(source, "JPEG");
  ASSERT_TRUE(camera.SetMode("file", source.toStdString()));
  const auto taken = Take();
  ASSERT_TRUE(taken);
  const std::string before = ReadFile(QString::fromStdString(*taken));
  // The stamp has no driver, vehicle or position, just the date and time.
  const PhotoStamp stamp(DateTime::FromParts(2027, 1, 3, 10, 42), nullptr, nullptr, std::nullopt);
  EXPECT_EQ(camera.StampPicture(*taken, stamp), "");
  EXPECT_TRUE(
      log.Has(Fakes::CapturingLog::Level::Warning, "Photo stamp: no text can be drawn without a window system"));
  // The bytes are compared, not just the file's existence, so a picture that was re-encoded in
  // place would fail too.
  EXPECT_EQ(ReadFile(QString::fromStdString(*taken)), before);
}

}  // namespace
}  // namespace Velmora::QtPlatformTests
