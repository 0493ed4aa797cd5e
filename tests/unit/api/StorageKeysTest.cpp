// The names the app stores its values under are what earlier installs wrote:
// renaming one would lose every driver's session or settings on update.

#include <gtest/gtest.h>

#include <string>

#include "api/StorageKeys.h"

namespace Velmora {
namespace {

TEST(StorageKeys, KeepTheNamesEarlierInstallsStored) {
  const std::pair<const char*, const char*> keys[] = {
      {StorageKeys::kSessionId, "sid3"},
      {StorageKeys::kAccessToken, "at3"},
      {StorageKeys::kRefreshToken, "rt3"},
      {StorageKeys::kAccessExpiry, "atexp3"},
      {StorageKeys::kRefreshExpiry, "rtexp3"},
      {StorageKeys::kLastPassword, "StoredLasPwd"},
      {StorageKeys::kServerProductionMode, "ServerProductionMode"},
      {StorageKeys::kStoredPrices, "StoredPrices"},
      {StorageKeys::kStoredExpensePrices, "StoredExpensePrices"},
      {StorageKeys::kLastUserName, "StoredLastUserName"},
      {StorageKeys::kStoredSites, "StoredSites"},
      {StorageKeys::kStoredExpenseConcepts, "StoredExpenseConcepts"},
      {StorageKeys::kStoredIncomeConcepts, "StoredIncomeConcepts"},
  };
  for (const auto& [key, stored] : keys) EXPECT_STREQ(key, stored);
  // The key store is read whole at start-up: the five session keys and the
  // last password, nothing of the settings store.
  ASSERT_EQ(StorageKeys::kSecureKeys.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_STREQ(StorageKeys::kSecureKeys[i], keys[i].first);
}

}  // namespace
}  // namespace Velmora
