#pragma once

#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SteppedClock.h"
#include "api/VelmoraApi.h"
#include "core/TaskList.h"
#include "platform/fakes/CapturingLog.h"
#include "platform/fakes/FakeOutboxStore.h"
#include "platform/fakes/FakePositionSource.h"
#include "qt/platform/KeychainSecureStore.h"
#include "qt/platform/QtAppServices.h"
#include "qt/platform/QtFiles.h"
#include "qt/platform/QtHttpClient.h"
#include "qt/platform/QtImageDecoder.h"
#include "qt/platform/QtPdfPainter.h"
#include "qt/platform/QtSettingsStore.h"
#include "qt/platform/QtSnapshotStore.h"
#include "qt/platform/ScriptedCamera.h"

namespace Velmora::ClientTests {

// What an operation of the client reported.
struct ApiResult {
  ErrorCodes code = ErrorCodes::ERROR_NOT_EXPECTED;
  std::string text;
  bool answered = false;

  bool Ok() const { return answered && code == ErrorCodes::NO_ERROR; }
  // "CODE: text", or a note that no answer came, for failure messages.
  std::string Describe() const;
};

// The server client wired as the app wires it: the Qt adapters on a data
// directory of the test, the platform key store, the system clock (which a
// test may step ahead), a task list advanced by a frame timer. A second rig
// on the same directory is the app after a restart.
class ClientRig {
 public:
  ClientRig(const std::string& root, const std::string& dataDirectory, QtPlatform::QtHttpOptions http = {});
  // Ends like the app: the client goes, settings are saved and the key store
  // writes are waited for. Every operation run must have answered once.
  ~ClientRig();
  ClientRig(const ClientRig&) = delete;
  ClientRig& operator=(const ClientRig&) = delete;

  // The session keys and the last password, as the app stores them.
  static const std::vector<std::string>& SecureKeys();
  // Removes the keys from the key store, so that a test starts with none.
  static void ClearSecureKeys();

  // Starts an operation with a callback and runs the event loop until the
  // callback has been called (or the time is up).
  ApiResult Run(const std::function<void(ApiCallback)>& start, int timeoutMs = 15000);

  VelmoraApi& Api() { return *_api; }
  QtPlatform::QtHttpClient& Http() { return _http; }
  QtPlatform::KeychainSecureStore& Secure() { return _secure; }
  QtPlatform::QtFiles& Files() { return _files; }
  QtPlatform::QtSettingsStore& Settings() { return _settings; }
  QtPlatform::QtSnapshotStore& Snapshots() { return _snapshots; }
  const QtPlatform::QtImageDecoder& Images() const { return _images; }
  SteppedClock& Clock() { return _clock; }
  Fakes::CapturingLog& Log() { return _log; }

 private:
  Fakes::CapturingLog _log;
  SteppedClock _clock;
  QtPlatform::QtFiles _files;
  QtPlatform::QtSettingsStore _settings;
  QtPlatform::KeychainSecureStore _secure;
  QtPlatform::QtHttpClient _http;
  QtPlatform::ScriptedCamera _camera;
  QtPlatform::QtImageDecoder _images;
  QtPlatform::QtAppServices _app;
  QtPlatform::QtPdfPainter _pdf;
  Fakes::FakeOutboxStore _outbox;
  QtPlatform::QtSnapshotStore _snapshots;
  Fakes::FakePositionSource _position;
  Platform::Services _services;
  TaskList _tasks;
  QTimer _frames;
  std::unique_ptr<VelmoraApi> _api;
  std::vector<std::shared_ptr<int>> _answerCounts;  // one per operation run
};

}  // namespace Velmora::ClientTests
