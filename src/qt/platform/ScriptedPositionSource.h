#pragma once

#include <memory>
#include <optional>

#include "core/Clock.h"
#include "platform/PositionSource.h"

class QObject;

namespace Velmora::QtPlatform {

// Positioning set by automation: none (a device without any, the start), or
// a place the device finds a moment after each request, as a fix of that
// moment. Answers run later from the event loop.
class ScriptedPositionSource final : public Platform::PositionSource {
 public:
  explicit ScriptedPositionSource(const Clock& clock);
  ~ScriptedPositionSource() override;

  // The place of the next fixes (its time is ignored); none: no positioning.
  void SetPlace(const std::optional<Platform::PositionFix>& place);

  void RequestFix() override;
  bool IsLooking() const override { return _looking; }
  std::optional<Platform::PositionFix> LatestFix() const override { return _latest; }

 private:
  const Clock& _clock;
  std::optional<Platform::PositionFix> _place;
  std::optional<Platform::PositionFix> _latest;
  bool _looking = false;
  std::unique_ptr<QObject> _context;  // pending answers end with the source
};

}  // namespace Velmora::QtPlatform
