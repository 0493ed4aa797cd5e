#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <cstdint>
#include <functional>

#include "automation/FrameStats.h"

namespace Velmora {
class Log;
namespace Scene {
class Runtime;
}
}  // namespace Velmora

namespace Velmora::App {

// Ticks the scene about 60 times a second with the time that really passed
// (a stall counts as at most a quarter of a second), then runs the frame's
// listener: the mirror's sync and the automation's waiting requests. The
// first frame runs as soon as the loop starts; a loop started held runs the
// others from Resume on. A change made between frames brings the next frame
// forward. Each frame's cost goes into the frame figures; one
// over kSlowFrameMs is logged as a warning.
class FrameLoop {
 public:
  static constexpr int kIntervalMs = 16;
  static constexpr double kLongestStep = 0.25;
  static constexpr double kSlowFrameMs = 50;

  FrameLoop(Scene::Runtime& runtime, Log& log, std::function<void()> afterTick);

  // `held`: only the first frame runs until Resume().
  void Start(bool held = false);
  // Runs `change` between frames without bringing the next frame forward
  // for it (a scripted request keeps the ticks' cadence, so that a scripted
  // run sees the same frames each time).
  void AtTheNextTick(const std::function<void()>& change);
  void Resume();
  void Stop();

  FrameStats& Stats() { return _stats; }
  // Seconds since the loop started, on the clock the figures use.
  double Now() const { return static_cast<double>(_clock.nsecsElapsed()) / 1e9; }

 private:
  void Frame();

  Scene::Runtime& _runtime;
  Log& _log;
  std::function<void()> _afterTick;
  QTimer _timer;
  QElapsedTimer _clock;
  qint64 _lastNs = 0;
  std::uint64_t _serialAfterFrame = 0;
  bool _held = false;
  bool _stopped = false;
  FrameStats _stats;
};

}  // namespace Velmora::App
