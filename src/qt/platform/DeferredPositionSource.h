#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/PositionSource.h"

namespace Velmora::QtPlatform {

// Positioning made at the first request, so that nothing it needs is loaded
// before a driver takes a photo: until then it looks for nothing and knows
// no fix. A maker that gives none is a device without positioning.
class DeferredPositionSource final : public Platform::PositionSource {
 public:
  using Maker = std::function<std::unique_ptr<Platform::PositionSource>()>;
  explicit DeferredPositionSource(Maker make) : _make(std::move(make)) {}

  void RequestFix() override {
    if (_make) {
      _source = _make();
      _make = nullptr;
    }
    if (_source) _source->RequestFix();
  }
  bool IsLooking() const override { return _source && _source->IsLooking(); }
  std::optional<Platform::PositionFix> LatestFix() const override {
    return _source ? _source->LatestFix() : std::nullopt;
  }

 private:
  Maker _make;
  std::unique_ptr<Platform::PositionSource> _source;
};

}  // namespace Velmora::QtPlatform
