#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/fakes/CapturingLog.h"
#include "qt/platform/KeychainSecureStore.h"

namespace Velmora::QtPlatformTests {
namespace {

using Fakes::CapturingLog;
using QtPlatform::KeychainSecureStore;

const std::vector<std::string> kKeys = {"sid3", "at3", "rt3", "atexp3", "rtexp3", "StoredLasPwd"};

// Runs only under with-keyring.sh, which starts a private key store; never
// against the key store of the person running the tests.
TEST(KeychainRealStore, WritesReadBackInANewStoreAndDeletes) {
  if (qgetenv("VELMORA_TEST_KEYRING") != "1") GTEST_SKIP() << "needs with-keyring.sh";
  CapturingLog log;
  {
    KeychainSecureStore store(kKeys, log);
    store.Load();
    ASSERT_TRUE(store.IsAvailable()) << log.All();
    EXPECT_FALSE(store.Has("sid3"));
    store.SetInt("sid3", 42);
    store.SetText("at3", "first-access");
    store.SetText("rt3", "refresh-ñ-€");
    store.SetText("atexp3", "2024/03/12 09:00:00");
    store.SetText("at3", "second-access");  // the later write wins
    store.Commit();
    EXPECT_EQ(store.GetText("at3"), "second-access");
    // A quit right after a login: the writes must be done before the store goes.
    EXPECT_TRUE(store.Flush(5000));
    EXPECT_EQ(store.PendingWrites(), 0);
  }
  {
    KeychainSecureStore store(kKeys, log);
    store.Load();
    EXPECT_EQ(store.GetInt("sid3", -1), 42);
    EXPECT_EQ(store.GetText("at3"), "second-access");
    EXPECT_EQ(store.GetText("rt3"), "refresh-ñ-€");
    EXPECT_EQ(store.GetText("atexp3"), "2024/03/12 09:00:00");
    EXPECT_FALSE(store.Has("rtexp3"));
    EXPECT_EQ(store.GetInt("at3", -1), -1);  // not a number
    store.Remove("at3");
    store.SetInt("sid3", -1);
    store.SetText("rt3", "");
    EXPECT_TRUE(store.Flush(5000));
  }
  {
    KeychainSecureStore store(kKeys, log);
    store.Load();
    EXPECT_FALSE(store.Has("at3"));
    EXPECT_EQ(store.GetInt("sid3"), -1);
    EXPECT_EQ(store.GetText("rt3", "fallback"), "");
  }
  EXPECT_TRUE(log.Lines().empty()) << log.All();
}

TEST(KeychainUnavailable, KeepsValuesForThisRunOnlyAndNeverOnDisk) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  // No session bus, and a home of its own to search for leaks afterwards.
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/velmora-test-bus");
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
  qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
  qputenv("XDG_CACHE_HOME", home.filePath("cache").toUtf8());
  const std::string secret = "secret-access-token-4711";

  CapturingLog log;
  KeychainSecureStore store(kKeys, log);
  store.Load();
  EXPECT_FALSE(store.IsAvailable());
  EXPECT_TRUE(log.Contains(CapturingLog::Level::Warning, "Key store not available")) << log.All();

  store.SetText("at3", secret);
  store.SetInt("sid3", 7);
  store.Commit();
  EXPECT_TRUE(store.Flush(1000));
  EXPECT_EQ(store.GetText("at3"), secret);
  EXPECT_EQ(store.GetInt("sid3"), 7);

  KeychainSecureStore nextRun(kKeys, log);
  nextRun.Load();
  EXPECT_FALSE(nextRun.Has("at3"));
  EXPECT_FALSE(AnyFileContains(home.path(), secret));
  EXPECT_FALSE(log.Contains(secret)) << log.All();
}

}  // namespace
}  // namespace Velmora::QtPlatformTests
