/*
 * Answers a position request from the event loop, not inside RequestFix, with the place set by
 * then; a request during a pending one is ignored.
 */
#include "qt/platform/ScriptedPositionSource.h"

#include <QObject>

namespace Velmora::QtPlatform {

ScriptedPositionSource::ScriptedPositionSource(const Clock& clock)
    : _clock(clock), _context(std::make_unique<QObject>()) {}

ScriptedPositionSource::~ScriptedPositionSource() = default;

void ScriptedPositionSource::SetPlace(const std::optional<Platform::PositionFix>& place) { _place = place; }

void ScriptedPositionSource::RequestFix() {
  if (_looking || !_place) return;
  _looking = true;
  QMetaObject::invokeMethod(
      _context.get(),
      [this] {
        _looking = false;
        // The place can be withdrawn while the answer is queued; the previous fix then stays.
        if (!_place) return;
        _latest = _place;
        _latest->time = _clock.Now();
      },
      Qt::QueuedConnection);
}

}  // namespace Velmora::QtPlatform
