#pragma once

#include <memory>
#include <string>

#include "core/Log.h"
#include "automation/AutomationHost.h"
#include "automation/AutomationProtocol.h"

class QSocketNotifier;

namespace Velmora::QtPlatform {
class ScriptedCamera;
class ScriptedPositionSource;
}
namespace Velmora::Scene {
class Runtime;
}

namespace Velmora::App {

class FrameLoop;
class SceneMirror;

// The automation protocol on the process's stdin and stdout: requests are
// read as they arrive (the event loop keeps running), each answer is one
// flushed line on stdout. When stdin closes the app quits once the requests
// already read are answered.
class AutomationChannel final : public AutomationHost {
 public:
  // `mirror` is null without a window (--headless).
  AutomationChannel(Scene::Runtime& runtime, QtPlatform::ScriptedCamera& camera,
                    QtPlatform::ScriptedPositionSource& position, SceneMirror* mirror, Log& log);
  ~AutomationChannel() override;

  // After every frame: answers waiting requests.
  void Frame();
  // The loop whose frames `frameStats` reports.
  void CountFramesOf(FrameLoop& frames) { _frames = &frames; }

  bool SetCameraMode(const std::string& mode, const std::string& file) override;
  bool SetPosition(const std::optional<Platform::PositionFix>& fix) override;
  bool Screenshot(const std::string& file, std::string& error) override;
  void Quit() override;
  std::optional<FrameStats::Summary> TakeFrameStats(bool reset) override;

 private:
  void ReadInput();
  void QuitWhenDone();

  QtPlatform::ScriptedCamera& _camera;
  QtPlatform::ScriptedPositionSource& _position;
  SceneMirror* _mirror;
  FrameLoop* _frames = nullptr;
  Log& _log;
  AutomationProtocol _protocol;
  std::unique_ptr<QSocketNotifier> _notifier;
  std::string _pending;  // bytes after the last line break
  bool _inputClosed = false;
  bool _quitting = false;
};

}  // namespace Velmora::App
