/*
 * Looks for one position per request and keeps the latest valid one. The first request makes the
 * source and takes over its last known position before asking for an update. The source answers
 * through signals, which end the search and store the fix; callers learn of it by polling the
 * getters, as no callback reaches them.
 */
#include "qt/devices/DevicePositionSource.h"

#include <QDateTime>
#include <QGeoCoordinate>
#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <QObject>
#include <cmath>

#include "qt/platform/QtStrings.h"

namespace Velmora::QtPlatform {
namespace {

std::string ErrorName(QGeoPositionInfoSource::Error error) {
  switch (error) {
    case QGeoPositionInfoSource::AccessError: return "no access to the device's position";
    case QGeoPositionInfoSource::ClosedError: return "the position service is off";
    case QGeoPositionInfoSource::UpdateTimeoutError: return "no fix in time";
    case QGeoPositionInfoSource::NoError: return "no error";
    case QGeoPositionInfoSource::UnknownSourceError: break;
  }
  return "the source failed";
}

// The result carries local time without a zone: 12:00 UTC becomes 14:00 where the clock is two
// hours ahead. An invalid time is replaced by the present.
DateTime LocalTime(const QDateTime& when) {
  const QDateTime local = (when.isValid() ? when : QDateTime::currentDateTime()).toLocalTime();
  const QDate date = local.date();
  const QTime time = local.time();
  return DateTime::FromParts(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(),
                             time.msec());
}

}  // namespace

DevicePositionSource::DevicePositionSource(Log& log, Maker make, int requestTimeoutMs)
    : _log(log), _make(std::move(make)), _requestTimeoutMs(requestTimeoutMs), _context(std::make_unique<QObject>()) {}

// The source before the signals' context: nothing answers into a half-gone
// object.
DevicePositionSource::~DevicePositionSource() { _source.reset(); }

bool DevicePositionSource::MakeSource() {
  // Making the source is tried once; after a failure _source stays null and every later request
  // stops here.
  if (_made) return _source != nullptr;
  _made = true;
  if (_make) {
    _source = _make();
  } else {
    _source.reset(QGeoPositionInfoSource::createDefaultSource(nullptr));
  }
  if (!_source) {
    _log.Info("Position: the device has no position source");
    return false;
  }
  _log.Info("Position: source " + ToStd(_source->sourceName()));
  QObject::connect(_source.get(), &QGeoPositionInfoSource::positionUpdated, _context.get(),
                   [this](const QGeoPositionInfo& info) {
                     // Cleared first, so the search ends even when Take rejects the position.
                     _looking = false;
                     Take(info);
                   });
  QObject::connect(_source.get(), &QGeoPositionInfoSource::errorOccurred, _context.get(),
                   [this](QGeoPositionInfoSource::Error error) {
                     // An error outside a request is dropped without a log entry.
                     if (!_looking) return;
                     _looking = false;
                     _log.Warning("Position: no fix (" + ErrorName(error) + ")");
                   });
  // Invalid when the source knows no position yet, which Take ignores.
  Take(_source->lastKnownPosition());
  return true;
}

void DevicePositionSource::RequestFix() {
  // A request during a running search changes nothing and does not extend its timeout.
  if (_looking || !MakeSource()) return;
  // Set first: a source that fails at once says so inside the request.
  _looking = true;
  _source->requestUpdate(_requestTimeoutMs);
}

void DevicePositionSource::Take(const QGeoPositionInfo& info) {
  // An unusable position leaves the earlier fix in place.
  if (!info.isValid() || !info.coordinate().isValid()) return;
  Platform::PositionFix fix;
  fix.latitude = info.coordinate().latitude();
  fix.longitude = info.coordinate().longitude();
  if (info.hasAttribute(QGeoPositionInfo::HorizontalAccuracy)) {
    const double accuracy = info.attribute(QGeoPositionInfo::HorizontalAccuracy);
    // A NaN, infinite or negative accuracy is left out, but the position still counts.
    if (std::isfinite(accuracy) && accuracy >= 0) fix.accuracy = accuracy;
  }
  fix.time = LocalTime(info.timestamp());
  _latest = fix;
}

}  // namespace Velmora::QtPlatform
