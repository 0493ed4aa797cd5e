#pragma once

#include <array>

// The names under which the app keeps its values on the device. They are
// what earlier installs stored, so they never change: a renamed key loses
// every driver's stored session or settings.
namespace Velmora::StorageKeys {

// The platform's protected credential storage (the key store).
inline constexpr const char* kSessionId = "sid3";
inline constexpr const char* kAccessToken = "at3";
inline constexpr const char* kRefreshToken = "rt3";
inline constexpr const char* kAccessExpiry = "atexp3";
inline constexpr const char* kRefreshExpiry = "rtexp3";
inline constexpr const char* kLastPassword = "StoredLasPwd";
// Every key of the key store, for reading them all at start-up.
inline constexpr std::array<const char*, 6> kSecureKeys = {kSessionId,    kAccessToken,   kRefreshToken,
                                                           kAccessExpiry, kRefreshExpiry, kLastPassword};

// The settings store.
inline constexpr const char* kServerProductionMode = "ServerProductionMode";
inline constexpr const char* kStoredPrices = "StoredPrices";
inline constexpr const char* kStoredExpensePrices = "StoredExpensePrices";
inline constexpr const char* kLastUserName = "StoredLastUserName";
inline constexpr const char* kStoredSites = "StoredSites";
inline constexpr const char* kStoredExpenseConcepts = "StoredExpenseConcepts";
inline constexpr const char* kStoredIncomeConcepts = "StoredIncomeConcepts";
// 0 keeps photos as the camera took them, without the stamp of when and
// where (1, the default, stamps them).
inline constexpr const char* kStampPhotos = "StampPhotos";

}  // namespace Velmora::StorageKeys
