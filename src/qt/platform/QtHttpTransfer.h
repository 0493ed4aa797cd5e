#pragma once

#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "core/Log.h"
#include "platform/HttpClient.h"
#include "qt/platform/QtHttpTimeouts.h"

class QNetworkReply;
class QSaveFile;
class QUrl;

namespace Velmora::QtPlatform {

// One request in flight on Qt Network: watches its reply, streams a file
// target, enforces the connection and inactivity limits and turns the end of
// the reply into an HttpResponse. The completion always runs from the event
// loop, never inside a call of the app.
class QtHttpTransfer final : public Platform::HttpTransfer,
                             public std::enable_shared_from_this<QtHttpTransfer> {
 public:
  using Limits = QtHttpTimeouts::Limits;

  // `ended` runs once, just before the completion, so the owner can let go.
  QtHttpTransfer(Platform::HttpRequest request, Platform::HttpCallback done, Log& log,
                 std::function<void(QtHttpTransfer*)> ended);
  ~QtHttpTransfer() override;

  // Opens the file target; false (with the reason in `error`) when it cannot
  // be written.
  bool OpenTarget(std::string& error);
  // Watches a reply; the transfer owns it from now on.
  void Start(QNetworkReply* reply, Limits limits);
  // Ends the transfer from the event loop with a failure found before any
  // request was sent: `text` for the log, and its kind.
  void FailLater(QObject* context, std::string text, Platform::TransportFailure kind);
  // Bodies from this size on are read on a worker thread.
  static constexpr std::size_t kWorkerBodyBytes = 64 * 1024;

  // Drops the request without running its completion (the client is going).
  void Cancel();

  bool IsDone() const override { return _done; }
  float Progress() const override { return _done ? 1.0f : _progress; }
  const Platform::HttpResponse& Response() const override { return _response; }
  void Abort() override;

  // The transport text of a request the server stopped answering.
  static const char* NoAnswerText();
  // The kind of a failure Qt Network reports below HTTP
  // (QNetworkReply::NetworkError).
  static Platform::TransportFailure KindOf(int networkError);

 private:
  // Arms the timer with a limit (0: none).
  void Arm(int limitMs);
  void OnUploadProgress(qint64 sent, qint64 total);
  void OnAnswerMoved();
  void OnReadyRead();
  void OnDownloadProgress(qint64 received, qint64 total);
  void SetProgress(qint64 received, qint64 total);
  void OnRedirected(const QUrl& target);
  void OnTimeout();
  void OnFinished();
  void TakeReply();
  void Complete();
  // Runs the request's body reader, on a worker thread for a big body, and
  // completes once it is done.
  bool ReadBodyFirst();
  void LogResult();
  void DiscardTarget();
  // A failure of ours (file, redirect): the log's text, its kind and number.
  void FailLocally(std::string text, Platform::TransportFailure kind, int code = 0);

  Platform::HttpRequest _request;
  Platform::HttpCallback _callback;
  Log& _log;
  std::function<void(QtHttpTransfer*)> _ended;

  QPointer<QNetworkReply> _reply;
  std::unique_ptr<QSaveFile> _target;
  QTimer _timer;
  QtHttpTimeouts _timeouts;
  qint64 _received = 0;  // bytes written to the file target
  std::string _body;     // an in-memory body so far
  // A longer announced body is not reserved ahead (a length is only a claim).
  static constexpr qint64 kReservedBodyBytes = 64 * 1024 * 1024;

  bool _done = false;
  bool _timedOut = false;
  bool _bodyRead = false;
  std::string _localError;  // a failure of ours: file, redirect
  Platform::TransportFailure _localFailure = Platform::TransportFailure::None;
  int _localCode = 0;
  float _progress = 0;
  Platform::HttpResponse _response;
};

}  // namespace Velmora::QtPlatform
