/*
 * Runs the real client API in a test, on Qt's event loop, and turns its callbacks into results a
 * test can wait for. A timer plays the part of the app's frames and moves the tasks on while
 * events are processed. Run starts one operation and waits for its answer, and the destructor
 * checks that each operation was answered exactly once.
 */
#include "ClientRig.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "api/StorageKeys.h"

namespace Velmora::ClientTests {

namespace {

// The frame rate of the app's runtime, which advances the upload task.
constexpr int kFrameMs = 16;

}  // namespace

// Without an answer the code and text were not set by the API, so they are left out.
std::string ApiResult::Describe() const {
  if (!answered) return "no answer";
  return std::string(ToString(code)) + ": " + text;
}

ClientRig::ClientRig(const std::string& root, const std::string& dataDirectory, QtPlatform::QtHttpOptions http)
    : _files(dataDirectory),
      _settings(dataDirectory, _log),
      _secure(SecureKeys(), _log),
      _http(_log, std::move(http)),
      _camera(_log),
      _app(_log),
      _pdf(_log),
      _snapshots(_files.PrivateDirectory(), _log),
      _services{_http, _settings, _secure, _files,  _camera,    _images,  _app,
                _log,  _clock,    _pdf,    _outbox, _snapshots, _position} {
  // The stored keys are loaded before the API is built, so that they are there from its first use.
  _secure.Load();
  QObject::connect(&_frames, &QTimer::timeout, [this] {
    _tasks.BeginFrame();
    _tasks.Step(_clock.RunningTime());
  });
  _frames.start(kFrameMs);
  _api = std::make_unique<VelmoraApi>(_services, _tasks, ServerRoots{root, root});
}

ClientRig::~ClientRig() {
  // A late second answer shows up here.
  QCoreApplication::processEvents();
  // A count of 0 is an operation without an answer and 2 one answered twice; both fail here, with
  // the operation's position in the order of the Run calls.
  for (std::size_t i = 0; i < _answerCounts.size(); ++i) {
    EXPECT_EQ(*_answerCounts[i], 1) << "operation " << i << " of this client";
  }
  // The timer stops first, so that no frame steps the tasks once the API is gone.
  _frames.stop();
  _api.reset();
  _settings.Save();
  EXPECT_TRUE(_secure.Flush(5000)) << "key store writes still pending";
}

const std::vector<std::string>& ClientRig::SecureKeys() {
  static const std::vector<std::string> keys(StorageKeys::kSecureKeys.begin(), StorageKeys::kSecureKeys.end());
  return keys;
}

void ClientRig::ClearSecureKeys() {
  // Works on a store and log of its own, so no rig is needed to empty the keys.
  Fakes::CapturingLog log;
  QtPlatform::KeychainSecureStore store(SecureKeys(), log);
  store.Load();
  for (const auto& key : SecureKeys()) {
    if (store.Has(key)) store.Remove(key);
  }
  EXPECT_TRUE(store.Flush(5000)) << log.All();
}

ApiResult ClientRig::Run(const std::function<void(ApiCallback)>& start, int timeoutMs) {
  // Shared with the callback, which may outlive this call: an answer after the timeout still
  // writes to live memory.
  auto count = std::make_shared<int>(0);
  auto result = std::make_shared<ApiResult>();
  _answerCounts.push_back(count);
  start([count, result](ErrorCodes code, const std::string& text) {
    // Later answers are counted but do not replace the first result.
    if (++*count > 1) return;
    *result = ApiResult{code, text, true};
  });
  const bool answered = WaitUntil([&] { return *count > 0; }, timeoutMs);
  EXPECT_TRUE(answered) << "no answer within " << timeoutMs << " ms\n" << _log.All();
  // Whatever is already queued runs now: a second answer would come from it.
  QCoreApplication::processEvents();
  // At most 1, not exactly 1, because a missing answer has already been reported above.
  EXPECT_LE(*count, 1) << "the callback ran " << *count << " times";
  return *result;
}

}  // namespace Velmora::ClientTests
