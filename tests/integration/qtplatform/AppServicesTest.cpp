/*
 * Checks the version text, the filter on addresses to open, and the refusal to install packages
 * away from Android, with a capturing log to show the reasons given.
 */
#include <gtest/gtest.h>

#include "platform/fakes/CapturingLog.h"
#include "qt/platform/QtAppServices.h"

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
  // Besides other schemes, the list has an empty text, a relative path and an http address without
  // a host.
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
  // The refusal must also leave a trace in the log that names the call.
  EXPECT_TRUE(log.Contains("InstallPackage")) << log.All();
}

}  // namespace
}  // namespace Velmora::QtPlatformTests
