#include "qt/app/FrameLoop.h"

#include <QAbstractEventDispatcher>
#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "core/Log.h"
#include "scene/Runtime.h"

namespace Velmora::App {

FrameLoop::FrameLoop(Scene::Runtime& runtime, Log& log, std::function<void()> afterTick)
    : _runtime(runtime), _log(log), _afterTick(std::move(afterTick)) {
  _timer.setTimerType(Qt::PreciseTimer);
  _timer.setInterval(kIntervalMs);
  QObject::connect(&_timer, &QTimer::timeout, &_timer, [this] { Frame(); });
  // A change made between frames (a reply handled, the driver's tap) shows
  // at once rather than at the next tick: when the event loop is about to
  // wait and the scene moved since the last frame, the next frame is due.
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &_timer, [this] {
      if (_timer.isActive() && _timer.interval() != 0 && _runtime.ChangeSerial() != _serialAfterFrame) {
        _timer.start(0);
      }
    });
  }
}

void FrameLoop::Start(bool held) {
  _clock.start();
  _lastNs = 0;
  _stats.Reset(0);
  _held = held;
  if (!_held) _timer.start();
  // The first frame does not wait for the timer.
  Frame();
}

void FrameLoop::AtTheNextTick(const std::function<void()>& change) {
  const bool due = _runtime.ChangeSerial() != _serialAfterFrame;
  change();
  if (!due) _serialAfterFrame = _runtime.ChangeSerial();
}

void FrameLoop::Resume() {
  if (!_held || _stopped) return;
  _held = false;
  _timer.start();
}

void FrameLoop::Stop() {
  _stopped = true;
  _timer.stop();
}

void FrameLoop::Frame() {
  // A frame brought forward: the ticks go on from its start.
  if (_timer.interval() != kIntervalMs && _timer.isActive()) _timer.start(kIntervalMs);
  const qint64 now = _clock.nsecsElapsed();
  const double dt = std::clamp(static_cast<double>(now - _lastNs) / 1e9, 0.0, kLongestStep);
  _lastNs = now;
  _runtime.Tick(dt);
  if (_afterTick) _afterTick();
  _serialAfterFrame = _runtime.ChangeSerial();
  const double costMs = static_cast<double>(_clock.nsecsElapsed() - now) / 1e6;
  _stats.Frame(static_cast<double>(now) / 1e9, costMs);
  if (costMs > kSlowFrameMs) {
    _log.Warning(fmt::format("Slow frame: {:.1f} ms (frame {})", costMs, _runtime.FrameCount()));
  }
}

}  // namespace Velmora::App
