#pragma once

#include <optional>

#include "platform/PositionSource.h"

namespace Velmora::Fakes {

// Positioning a test drives: by default a device without any (never
// looking, no fix). A test sets `looking` and `fix` as the device would.
class FakePositionSource final : public Platform::PositionSource {
 public:
  void RequestFix() override {
    ++requests;
    if (answers) looking = true;
  }
  bool IsLooking() const override { return looking; }
  std::optional<Platform::PositionFix> LatestFix() const override { return fix; }

  // A request starts looking (until the test ends it) only when set.
  bool answers = false;
  bool looking = false;
  std::optional<Platform::PositionFix> fix;
  int requests = 0;
};

}  // namespace Velmora::Fakes
