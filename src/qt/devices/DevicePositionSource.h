#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/Log.h"
#include "platform/PositionSource.h"

class QGeoPositionInfo;
class QGeoPositionInfoSource;
class QObject;

namespace Velmora::QtPlatform {

// The device's position through Qt Positioning: the system's default
// source (or the one `make` gives), made at the first request. Each request
// asks for one update; the source's last known position counts as a fix of
// its own time. Where the system has no source (no plugin, or none that can
// start), nothing is ever looked for; a source that fails (no location
// service running) or gives up ends the request.
class DevicePositionSource final : public Platform::PositionSource {
 public:
  using Maker = std::function<std::unique_ptr<QGeoPositionInfoSource>()>;
  explicit DevicePositionSource(Log& log, Maker make = {}, int requestTimeoutMs = kRequestTimeoutMs);
  ~DevicePositionSource() override;

  void RequestFix() override;
  bool IsLooking() const override { return _looking; }
  std::optional<Platform::PositionFix> LatestFix() const override { return _latest; }

  // How long one request may look before the source gives up.
  static constexpr int kRequestTimeoutMs = 60000;

 private:
  bool MakeSource();
  void Take(const QGeoPositionInfo& info);

  Log& _log;
  Maker _make;
  int _requestTimeoutMs;
  std::unique_ptr<QObject> _context;  // the source's signals end with it
  std::unique_ptr<QGeoPositionInfoSource> _source;
  bool _made = false;
  bool _looking = false;
  std::optional<Platform::PositionFix> _latest;
};

}  // namespace Velmora::QtPlatform
