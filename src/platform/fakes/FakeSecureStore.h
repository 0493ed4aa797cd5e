#pragma once

#include "platform/SecureStore.h"
#include "platform/fakes/KeyValueMap.h"

namespace Velmora::Fakes {

// The key store in memory; `available` plays a device whose key store
// cannot be reached.
class FakeSecureStore final : public KeyValueFake<Platform::SecureStore> {
 public:
  void Commit() override { ++flushCount; }
  bool IsAvailable() const override { return available; }

  bool available = true;
};

}  // namespace Velmora::Fakes
