/*
 * Connects a line protocol on stdin to the Qt event loop. A socket notifier triggers ReadInput,
 * which cuts the bytes into lines for the protocol; Frame pumps the protocol, which reaches the
 * camera, position, screenshots and frame figures through this object's host methods. Quit can be
 * asked for directly or follow from the end of input, and it acts once.
 */
#include "qt/app/AutomationChannel.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstdio>

#include "qt/app/FrameLoop.h"
#include "qt/app/SceneMirror.h"
#include "qt/platform/ScriptedCamera.h"
#include "qt/platform/ScriptedPositionSource.h"

namespace Velmora::App {
namespace {

void WriteLine(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  // Without the flush, a piped stdout would hold the line in its buffer while the requester waits
  // for it.
  std::fflush(stdout);
}

}  // namespace

AutomationChannel::AutomationChannel(Scene::Runtime& runtime, QtPlatform::ScriptedCamera& camera,
                                     QtPlatform::ScriptedPositionSource& position, SceneMirror* mirror, Log& log)
    : _camera(camera), _position(position), _mirror(mirror), _log(log), _protocol(runtime, *this, WriteLine) {
  _notifier = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(_notifier.get(), &QSocketNotifier::activated, _notifier.get(), [this] { ReadInput(); });
  _log.Info("Automation: reading requests on stdin");
}

AutomationChannel::~AutomationChannel() = default;

void AutomationChannel::ReadInput() {
  char buffer[65536];
  const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (count <= 0) {
    // At end of input the descriptor stays readable, so an enabled notifier would keep firing.
    _notifier->setEnabled(false);
    _inputClosed = true;
    // A last line without a line break still counts as a request.
    if (!_pending.empty()) _protocol.Receive(std::move(_pending));
    _pending.clear();
    QuitWhenDone();
    return;
  }
  _pending.append(buffer, static_cast<std::size_t>(count));
  auto receive = [this] {
    std::size_t start = 0;
    // If the buffer holds two whole lines and the start of a third, the two are handed over and
    // the third stays in _pending for the next read.
    for (std::size_t end; (end = _pending.find('\n', start)) != std::string::npos; start = end + 1) {
      _protocol.Receive(_pending.substr(start, end - start));
    }
    _pending.erase(0, start);
  };
  if (_frames != nullptr) {
    // The callback runs within this call; going through the loop only keeps its scene changes from
    // bringing the next frame forward.
    _frames->AtTheNextTick(receive);
  } else {
    receive();
  }
}

void AutomationChannel::Frame() {
  _protocol.Pump();
  QuitWhenDone();
}

void AutomationChannel::QuitWhenDone() {
  if (_inputClosed && !_protocol.Busy() && !_quitting) {
    _log.Info("Automation: stdin closed, quitting");
    Quit();
  }
}

bool AutomationChannel::SetCameraMode(const std::string& mode, const std::string& file) {
  return _camera.SetMode(mode, file);
}

bool AutomationChannel::SetPosition(const std::optional<Platform::PositionFix>& fix) {
  _position.SetPlace(fix);
  return true;
}

bool AutomationChannel::Screenshot(const std::string& file, std::string& error) {
  if (_mirror == nullptr) {
    error = "no window: screenshots need the app with a window (not --headless)";
    return false;
  }
  return _mirror->Screenshot(file, error);
}

std::optional<FrameStats::Summary> AutomationChannel::TakeFrameStats(bool reset) {
  if (_frames == nullptr) return std::nullopt;
  const FrameStats::Summary summary = _frames->Stats().Summarise();
  // The summary is already taken, so the caller gets the figures up to the reset.
  if (reset) _frames->Stats().Reset(_frames->Now());
  return summary;
}

void AutomationChannel::Quit() {
  if (_quitting) return;
  _quitting = true;
  _notifier->setEnabled(false);
  // Posted as a zero timer, so the current call returns before the event loop is told to quit.
  QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::quit(); });
}

}  // namespace Velmora::App
