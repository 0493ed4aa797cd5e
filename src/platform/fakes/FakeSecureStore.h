#pragma once

#include "platform/SecureStore.h"
#include "platform/fakes/KeyValueMap.h"

namespace Velmora::Fakes {

class FakeSecureStore final : public KeyValueFake<Platform::SecureStore> {
 public:
  void Commit() override { ++flushCount; }
};

}  // namespace Velmora::Fakes
