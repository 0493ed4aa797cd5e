/*
 * Checks the secure store with a real key store and with none. In the first test each block stands
 * for one run of the program: it makes a store, loads it, and leaves its values to the next block
 * through the key store alone. The second test points the session bus at an address that does not
 * exist and checks that values stay in memory. Both also check the log.
 */
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "api/StorageKeys.h"
#include "platform/fakes/CapturingLog.h"
#include "qt/platform/KeychainSecureStore.h"

namespace Velmora::QtPlatformTests {
namespace {

using Fakes::CapturingLog;
using QtPlatform::KeychainSecureStore;

const std::vector<std::string> kKeys(StorageKeys::kSecureKeys.begin(), StorageKeys::kSecureKeys.end());

// Runs only under with-keyring.sh, which starts a private key store; never
// against the key store of the person running the tests.
TEST(KeychainRealStore, WritesReadBackInANewStoreAndDeletes) {
  // An unset variable reads as empty, so the test is skipped unless the value is exactly 1.
  if (qgetenv("VELMORA_TEST_KEYRING") != "1") GTEST_SKIP() << "needs with-keyring.sh";
  CapturingLog log;
  {
    KeychainSecureStore store(kKeys, log);
    store.Load();
    ASSERT_TRUE(store.IsAvailable()) << log.All();
    // The key store has to start out empty; a session id left from an earlier run fails here.
    EXPECT_FALSE(store.Has(StorageKeys::kSessionId));
    store.SetInt(StorageKeys::kSessionId, 42);
    store.SetText(StorageKeys::kAccessToken, "first-access");
    store.SetText(StorageKeys::kRefreshToken, "refresh-ñ-€");
    store.SetText(StorageKeys::kAccessExpiry, "2024/03/12 09:00:00");
    store.SetText(StorageKeys::kAccessToken, "second-access");  // the later write wins
    store.Commit();
    // The new value can be read before Flush is called, so readers need not wait for the writes.
    EXPECT_EQ(store.GetText(StorageKeys::kAccessToken), "second-access");
    // A quit right after a login: the writes must be done before the store goes.
    EXPECT_TRUE(store.Flush(5000));
    EXPECT_EQ(store.PendingWrites(), 0);
  }
  {
    KeychainSecureStore store(kKeys, log);
    store.Load();
    EXPECT_EQ(store.GetInt(StorageKeys::kSessionId, -1), 42);
    EXPECT_EQ(store.GetText(StorageKeys::kAccessToken), "second-access");
    EXPECT_EQ(store.GetText(StorageKeys::kRefreshToken), "refresh-ñ-€");
    EXPECT_EQ(store.GetText(StorageKeys::kAccessExpiry), "2024/03/12 09:00:00");
    EXPECT_FALSE(store.Has(StorageKeys::kRefreshExpiry));
    EXPECT_EQ(store.GetInt(StorageKeys::kAccessToken, -1), -1);  // not a number
    store.Remove(StorageKeys::kAccessToken);
    store.SetInt(StorageKeys::kSessionId, -1);
    // An empty text is a stored value and not a removal: the last block reads it back as empty
    // although it offers a fallback.
    store.SetText(StorageKeys::kRefreshToken, "");
    EXPECT_TRUE(store.Flush(5000));
  }
  {
    KeychainSecureStore store(kKeys, log);
    store.Load();
    EXPECT_FALSE(store.Has(StorageKeys::kAccessToken));
    EXPECT_EQ(store.GetInt(StorageKeys::kSessionId), -1);
    EXPECT_EQ(store.GetText(StorageKeys::kRefreshToken, "fallback"), "");
  }
  // The three stores share this log, so a line from one of them is enough to fail.
  EXPECT_TRUE(log.Lines().empty()) << log.All();
}

TEST(KeychainUnavailable, KeepsValuesForThisRunOnlyAndNeverOnDisk) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  // No session bus, and a home of its own to search for leaks afterwards.
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/velmora-test-bus");
  // These variables are set before the store is made. The directories all lie below the temporary
  // home, so one search there covers them.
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

  store.SetText(StorageKeys::kAccessToken, secret);
  store.SetInt(StorageKeys::kSessionId, 7);
  store.Commit();
  // With no key store there is nothing to wait for, and Flush still reports success.
  EXPECT_TRUE(store.Flush(1000));
  EXPECT_EQ(store.GetText(StorageKeys::kAccessToken), secret);
  EXPECT_EQ(store.GetInt(StorageKeys::kSessionId), 7);

  // The first store is still alive here, so this also shows that two stores do not share values in
  // memory.
  KeychainSecureStore nextRun(kKeys, log);
  nextRun.Load();
  EXPECT_FALSE(nextRun.Has(StorageKeys::kAccessToken));
  EXPECT_FALSE(AnyFileContains(home.path(), secret));
  EXPECT_FALSE(log.Contains(secret)) << log.All();
}

}  // namespace
}  // namespace Velmora::QtPlatformTests
