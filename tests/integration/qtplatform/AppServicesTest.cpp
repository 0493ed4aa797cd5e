/*
 * Checks the Qt side of the app's services on a desktop build without a window system: which
 * addresses may be opened, which files may be shared, and what is refused because it needs Android
 * or a window. Each refusal is a false or empty result, and a capturing log passed to the object
 * shows the reason given.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/fakes/CapturingLog.h"
#include "qt/platform/QtAppServices.h"
#include "qt/platform/QtPdfPainter.h"

namespace Velmora::QtPlatformTests {
namespace {

using QtPlatform::QtAppServices;

TEST(QtAppServices, VersionTextComesFromTheBuildUnlessOverridden) {
  Fakes::CapturingLog log;
  EXPECT_EQ(QtAppServices(log).VersionText(), VELMORA_VERSION_TEXT);
  EXPECT_EQ(QtAppServices(log, "0.9.1").VersionText(), "0.9.1");
}

TEST(QtAppServices, OpensOnlyWebAddresses) {
  Fakes::CapturingLog log;
  QtAppServices app(log);
  for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.es", "tel:600000000",
                          "intent://x#Intent;end", "http://", "relative/path", "ftp://example.com/app.apk"}) {
    EXPECT_FALSE(app.OpenUrl(url)) << url;
  }
  EXPECT_TRUE(log.Contains(Fakes::CapturingLog::Level::Warning, "not an http or https address"));
}

TEST(QtAppServices, InstallingAPackageNeedsAndroid) {
  Fakes::CapturingLog log;
  QtAppServices app(log);
  EXPECT_FALSE(app.InstallPackage("/data/updates/app.apk"));
  EXPECT_TRUE(log.Contains("InstallPackage")) << log.All();
}

TEST(QtAppServices, SharesOnlyAFileThatIsThere) {
  QTemporaryDir dir;
  const std::string file = dir.filePath("informe.pdf").toStdString();
  WriteFile(dir.filePath("informe.pdf"), "%PDF-1.4");
  Fakes::CapturingLog log;
  // In this mode a share is written to the log and reported as done, so the checks on the file can
  // be tested without a window.
  QtAppServices automation(log, {}, QtAppServices::Sharing::LogOnly);
  EXPECT_TRUE(automation.ShareFile(file, "application/pdf"));
  EXPECT_TRUE(log.Contains(Fakes::CapturingLog::Level::Info, "File to share (application/pdf): " + file)) << log.All();
  // Nothing, a relative name, a file that does not exist and a folder: only a full path to an
  // existing file may be shared.
  for (const std::string& path : {std::string(), std::string("informe.pdf"), dir.filePath("otro.pdf").toStdString(),
                                  dir.path().toStdString()}) {
    EXPECT_FALSE(automation.ShareFile(path, "application/pdf")) << path;
  }
  // Opening it needs a window system, which this program has not.
  EXPECT_FALSE(QtAppServices(log).ShareFile(file, "application/pdf"));
  EXPECT_TRUE(log.Contains(Fakes::CapturingLog::Level::Warning, "without a window system")) << log.All();
}

TEST(QtPdfPainter, PaintsNothingWithoutAWindowSystem) {
  Fakes::CapturingLog log;
  QtPlatform::QtPdfPainter painter(log);
  EXPECT_FALSE(painter.CanPaint());
  // One page is passed, so the empty result comes from the lack of a window system and not from
  // having nothing to paint.
  EXPECT_EQ(painter.Paint("Informe", {}, {Print::Page{}}), std::nullopt);
  EXPECT_TRUE(log.Contains(Fakes::CapturingLog::Level::Error, "without a window system")) << log.All();
}

}  // namespace
}  // namespace Velmora::QtPlatformTests
