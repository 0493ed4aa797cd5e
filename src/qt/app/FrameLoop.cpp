#include "qt/app/FrameLoop.h"

#include <algorithm>

#include "scene/Runtime.h"

namespace Velmora::App {

FrameLoop::FrameLoop(Scene::Runtime& runtime, std::function<void()> afterTick)
    : _runtime(runtime), _afterTick(std::move(afterTick)) {
  _timer.setTimerType(Qt::PreciseTimer);
  _timer.setInterval(kIntervalMs);
  QObject::connect(&_timer, &QTimer::timeout, &_timer, [this] { Frame(); });
}

void FrameLoop::Start() {
  _clock.start();
  _lastNs = 0;
  _timer.start();
}

void FrameLoop::Stop() { _timer.stop(); }

void FrameLoop::Frame() {
  const qint64 now = _clock.nsecsElapsed();
  const double dt = std::clamp(static_cast<double>(now - _lastNs) / 1e9, 0.0, kLongestStep);
  _lastNs = now;
  _runtime.Tick(dt);
  if (_afterTick) _afterTick();
}

}  // namespace Velmora::App
