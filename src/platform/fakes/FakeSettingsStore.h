/*
 * Settings kept in memory, where saving only counts the call and writes nothing.
 */
#pragma once

#include "platform/SettingsStore.h"
#include "platform/fakes/KeyValueMap.h"

namespace Velmora::Fakes {

class FakeSettingsStore final : public KeyValueFake<Platform::SettingsStore> {
 public:
  void Save() override { ++flushCount; }
};

}  // namespace Velmora::Fakes
