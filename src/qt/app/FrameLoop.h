#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

namespace Velmora::Scene {
class Runtime;
}

namespace Velmora::App {

// Ticks the scene about 60 times a second with the time that really passed
// (a stall counts as at most a quarter of a second), then runs the frame's
// listener: the mirror's sync and the automation's waiting requests.
class FrameLoop {
 public:
  static constexpr int kIntervalMs = 16;
  static constexpr double kLongestStep = 0.25;

  FrameLoop(Scene::Runtime& runtime, std::function<void()> afterTick);

  void Start();
  void Stop();

 private:
  void Frame();

  Scene::Runtime& _runtime;
  std::function<void()> _afterTick;
  QTimer _timer;
  QElapsedTimer _clock;
  qint64 _lastNs = 0;
};

}  // namespace Velmora::App
