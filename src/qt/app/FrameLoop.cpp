#include "qt/app/FrameLoop.h"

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
  const qint64 now = _clock.nsecsElapsed();
  const double dt = std::clamp(static_cast<double>(now - _lastNs) / 1e9, 0.0, kLongestStep);
  _lastNs = now;
  _runtime.Tick(dt);
  if (_afterTick) _afterTick();
  const double costMs = static_cast<double>(_clock.nsecsElapsed() - now) / 1e6;
  _stats.Frame(static_cast<double>(now) / 1e9, costMs);
  if (costMs > kSlowFrameMs) {
    _log.Warning(fmt::format("Slow frame: {:.1f} ms (frame {})", costMs, _runtime.FrameCount()));
  }
}

}  // namespace Velmora::App
