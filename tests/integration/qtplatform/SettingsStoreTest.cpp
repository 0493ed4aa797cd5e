/*
 * Writes settings through one store, saves them and reads them back through a second store on the
 * same directory, so the later checks depend on settings.ini. Several texts hold characters with a
 * meaning in Qt's INI format, such as commas, semicolons, quotes and a leading @, and must come
 * back unchanged.
 */
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "api/StorageKeys.h"
#include "platform/fakes/CapturingLog.h"
#include "qt/platform/QtSettingsStore.h"

namespace Velmora::QtPlatformTests {
namespace {

using QtPlatform::QtSettingsStore;

TEST(QtSettingsStore, ValuesSurviveIntoANewStoreExactly) {
  QTemporaryDir dir;
  Fakes::CapturingLog log;
  const std::pair<const char*, std::string> texts[] = {
      {StorageKeys::kStoredPrices, "1235,00"},
      {StorageKeys::kStoredExpensePrices, "12,50;3,00;0,99"},
      {StorageKeys::kStoredSites, "Depósito Peñón, \"Norte\" = 1 € @ 100%\nsegunda línea"},
      {StorageKeys::kLastUserName, "@Variant(x)"},
      {StorageKeys::kStoredIncomeConcepts, " padded "},
      {"Empty", ""},
      {"Digits", "0012"},
  };
  {
    QtSettingsStore store(dir.path().toStdString(), log);
    store.SetInt(StorageKeys::kServerProductionMode, 0);
    // The smallest 32-bit int, written as a subtraction because 2147483648 does not fit an int.
    store.SetInt("Negative", -2147483647 - 1);
    for (const auto& [key, value] : texts) store.SetText(key, value);
    store.SetText("Dropped", "x");
    // Removed before Save, so the key must not turn up in the reopened store.
    store.Remove("Dropped");
    store.Save();
    EXPECT_EQ(store.FilePath(), dir.filePath("settings.ini").toStdString());
  }
  ASSERT_TRUE(QFileInfo(dir.filePath("settings.ini")).isFile());

  QtSettingsStore reopened(dir.path().toStdString(), log);
  EXPECT_TRUE(reopened.Has(StorageKeys::kServerProductionMode));
  // The fallback differs from the stored 0, so a lost value cannot pass unnoticed.
  EXPECT_EQ(reopened.GetInt(StorageKeys::kServerProductionMode, 1), 0);
  EXPECT_EQ(reopened.GetInt("Negative"), -2147483647 - 1);
  for (const auto& [key, value] : texts) {
    EXPECT_TRUE(reopened.Has(key)) << key;
    EXPECT_EQ(reopened.GetText(key, "fallback"), value) << key;
  }
  // Read as a number, this text would lose its leading zeros.
  EXPECT_EQ(reopened.GetText("Digits"), "0012");
  EXPECT_FALSE(reopened.Has("Dropped"));
  EXPECT_FALSE(reopened.Has("Missing"));
  EXPECT_EQ(reopened.GetInt("Missing", 7), 7);
  EXPECT_EQ(reopened.GetText("Missing", "fb"), "fb");
  // A text that is not a whole number reads as the fallback, never as part
  // of it.
  EXPECT_EQ(reopened.GetInt(StorageKeys::kStoredPrices, 5), 5);
  EXPECT_TRUE(log.Lines().empty()) << log.All();
}

}  // namespace
}  // namespace Velmora::QtPlatformTests
