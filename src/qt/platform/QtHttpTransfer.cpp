#include "qt/platform/QtHttpTransfer.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QThreadPool>
#include <QUrl>
#include <algorithm>

#include "qt/platform/HttpReasonPhrase.h"
#include "qt/platform/QtStrings.h"

namespace Velmora::QtPlatform {

namespace {

// Failures below HTTP: no connection, name resolution, TLS, interrupted
// transfer, proxy. Content and server errors keep the reply's status, body
// and reason (a 401 arrives as AuthenticationRequiredError).
bool IsTransportError(QNetworkReply::NetworkError error) {
  const int code = static_cast<int>(error);
  return (code >= 1 && code < 200) || error == QNetworkReply::ProtocolFailure;
}

int StatusOf(const QNetworkReply& reply) {
  const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
  return status.isValid() ? status.toInt() : 0;
}

bool IsSuccess(int status) { return status >= 200 && status < 300; }

// The body length the answer announces; -1 when unknown (or when the bytes
// that arrive are decoded and differ from it).
qint64 DeclaredLength(const QNetworkReply& reply) {
  const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
  const bool encoded = !reply.rawHeader("Content-Encoding").isEmpty();
  return length.isValid() && !encoded ? length.toLongLong() : -1;
}

std::string RefusedRedirectText(const QString& from, const QString& to) {
  return "Redirección rechazada: el servidor cambia de protocolo (" + ToStd(from) + " a " + ToStd(to) + ")";
}

std::string InterruptedText(qint64 received, qint64 declared) {
  return "La descarga se ha interrumpido: se han recibido " + std::to_string(received) + " de " +
         std::to_string(declared) + " bytes.";
}

// The address as the request log shows it: no user name, password or query.
std::string LoggedAddress(const std::string& url) {
  const QUrl parsed(ToQString(url));
  if (!parsed.isValid()) return url;
  return ToStd(parsed.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment));
}

// An answer that carries a body (a HEAD, 204 or 304 announces one it never sends).
bool HasBody(const QNetworkReply& reply, int status) {
  return status != 204 && status != 304 && reply.operation() != QNetworkAccessManager::HeadOperation;
}

}  // namespace

const char* QtHttpTransfer::NoAnswerText() {
  return "El servidor no responde. Compruebe la conexión e inténtelo de nuevo.";
}

QtHttpTransfer::QtHttpTransfer(Platform::HttpRequest request, Platform::HttpCallback done, Log& log,
                               std::function<void(QtHttpTransfer*)> ended)
    : _request(std::move(request)), _callback(std::move(done)), _log(log), _ended(std::move(ended)) {
  _timer.setSingleShot(true);
  QObject::connect(&_timer, &QTimer::timeout, &_timer, [this] { OnTimeout(); });
}

QtHttpTransfer::~QtHttpTransfer() {
  if (_reply) {
    _reply->disconnect();
    _reply->abort();
    delete _reply.data();
  }
}

bool QtHttpTransfer::OpenTarget(std::string& error) {
  if (_request.targetPath.empty()) return true;
  // The body goes to a temporary file beside the target, renamed into place
  // only when the download completes: a failure leaves no partial file.
  _target = std::make_unique<QSaveFile>(ToQString(_request.targetPath));
  if (_target->open(QIODevice::WriteOnly)) return true;
  error = "No se pudo crear el archivo de destino: " + ToStd(_target->errorString());
  _target.reset();
  return false;
}

void QtHttpTransfer::Start(QNetworkReply* reply, Limits limits) {
  _reply = reply;
  _timeouts = QtHttpTimeouts(limits);
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [this] { OnAnswerMoved(); });
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [this] { OnReadyRead(); });
  QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                   [this](qint64 received, qint64 total) { OnDownloadProgress(received, total); });
  QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                   [this](qint64 sent, qint64 total) { OnUploadProgress(sent, total); });
  QObject::connect(reply, &QNetworkReply::redirected, reply, [this](const QUrl& target) { OnRedirected(target); });
  // Queued: even a reply that fails at once completes from the event loop.
  QObject::connect(reply, &QNetworkReply::finished, reply, [this] { OnFinished(); }, Qt::QueuedConnection);
  Arm(_timeouts.Started());
}

void QtHttpTransfer::Arm(int limitMs) {
  if (_done) return;
  if (limitMs > 0) {
    _timer.start(limitMs);
  } else {
    _timer.stop();
  }
}

void QtHttpTransfer::OnUploadProgress(qint64 sent, qint64 total) {
  if (auto limit = _timeouts.BodyProgress(sent, total)) Arm(*limit);
}

void QtHttpTransfer::OnAnswerMoved() { Arm(_timeouts.AnswerMoved()); }

Platform::TransportFailure QtHttpTransfer::KindOf(int networkError) {
  using Platform::TransportFailure;
  switch (static_cast<QNetworkReply::NetworkError>(networkError)) {
    case QNetworkReply::ConnectionRefusedError: return TransportFailure::ConnectionRefused;
    case QNetworkReply::RemoteHostClosedError: return TransportFailure::ConnectionClosed;
    case QNetworkReply::HostNotFoundError: return TransportFailure::HostNotFound;
    case QNetworkReply::TimeoutError: return TransportFailure::Timeout;
    case QNetworkReply::SslHandshakeFailedError: return TransportFailure::Tls;
    default: return TransportFailure::Other;
  }
}

void QtHttpTransfer::FailLocally(std::string text, Platform::TransportFailure kind, int code) {
  _localError = std::move(text);
  _localFailure = kind;
  _localCode = code;
}

void QtHttpTransfer::FailLater(QObject* context, std::string text, Platform::TransportFailure kind) {
  FailLocally(std::move(text), kind);
  std::weak_ptr<QtHttpTransfer> weak = weak_from_this();
  QMetaObject::invokeMethod(
      context,
      [weak] {
        auto self = weak.lock();
        if (!self || self->_done) return;
        self->_response = {};
        self->_response.transportError = self->_localError;
        self->_response.failure = self->_localFailure;
        self->_response.failureCode = self->_localCode;
        self->DiscardTarget();
        self->Complete();
      },
      Qt::QueuedConnection);
}

void QtHttpTransfer::Cancel() {
  _ended = nullptr;
  _callback = nullptr;
  _timer.stop();
  if (_reply) {
    _reply->disconnect();
    _reply->abort();
    delete _reply.data();
  }
  DiscardTarget();
  if (!_done) {
    _response = {};
    _response.transportError = "Operation canceled";
    _response.failure = Platform::TransportFailure::Other;
    _response.failureCode = QNetworkReply::OperationCanceledError;
    _done = true;
  }
}

void QtHttpTransfer::Abort() {
  if (!_done && _reply) _reply->abort();
}

void QtHttpTransfer::OnReadyRead() {
  OnAnswerMoved();
  if (!_reply) return;
  // Qt spaces its progress signals 100 ms apart; the bytes that arrive are
  // counted here as well so a first burst shows at once.
  const qint64 total = DeclaredLength(*_reply);
  if (!_target) {
    // An in-memory body is gathered as it comes: Qt's buffer never holds a
    // whole long reply, nor is the reply copied again at its end.
    if (_body.empty() && total > 0 && total <= kReservedBodyBytes) _body.reserve(static_cast<std::size_t>(total));
    const QByteArray data = _reply->readAll();
    _body.append(data.constData(), static_cast<std::size_t>(data.size()));
    SetProgress(static_cast<qint64>(_body.size()), total);
    return;
  }
  const QByteArray data = _reply->readAll();
  _received += data.size();
  SetProgress(_received, total);
  // Only a 2xx body is the file: not an error page, nor a redirect's.
  if (!IsSuccess(StatusOf(*_reply)) || !_localError.empty()) return;
  if (_target->write(data) != data.size()) {
    FailLocally("No se pudo guardar el archivo descargado: " + ToStd(_target->errorString()),
                Platform::TransportFailure::FileNotWritten);
    _reply->abort();
  }
}

void QtHttpTransfer::OnDownloadProgress(qint64 received, qint64 total) {
  if (received > 0) OnAnswerMoved();
  SetProgress(received, total);
}

void QtHttpTransfer::SetProgress(qint64 received, qint64 total) {
  if (total <= 0) {
    _progress = 0;  // length unknown
    return;
  }
  const double share = static_cast<double>(received) / static_cast<double>(total);
  _progress = std::max(_progress, static_cast<float>(std::clamp(share, 0.0, 1.0)));
}

void QtHttpTransfer::OnRedirected(const QUrl& target) {
  if (!_reply) return;
  const QUrl original(ToQString(_request.url));
  if (target.scheme().compare(original.scheme(), Qt::CaseInsensitive) == 0) {
    // The request goes out again to the new address; its answer is the body.
    _body.clear();
    Arm(_timeouts.Started());
    emit _reply->redirectAllowed();
    return;
  }
  FailLocally(RefusedRedirectText(original.scheme(), target.scheme()), Platform::TransportFailure::Other,
              QNetworkReply::InsecureRedirectError);
  _reply->abort();
}

void QtHttpTransfer::OnTimeout() {
  if (_done || !_reply) return;
  _timedOut = true;
  _reply->abort();
}

void QtHttpTransfer::OnFinished() {
  if (_done || !_reply) return;
  QNetworkReply* reply = _reply;
  const int status = StatusOf(*reply);
  const QNetworkReply::NetworkError error = reply->error();
  bool transport = _timedOut || !_localError.empty() || status <= 0 || IsTransportError(error);
  if (!transport && status < 400 && error != QNetworkReply::NoError) {
    // Qt refused the answer itself (a redirect to an address it does not
    // speak, too many redirects): nothing of it can be trusted.
    const QUrl location = reply->header(QNetworkRequest::LocationHeader).toUrl();
    const QString from = QUrl(ToQString(_request.url)).scheme();
    if (location.isValid() && !location.scheme().isEmpty() &&
        location.scheme().compare(from, Qt::CaseInsensitive) != 0) {
      FailLocally(RefusedRedirectText(from, location.scheme()), Platform::TransportFailure::Other, error);
    }
    transport = true;
  }

  _response = {};
  if (!transport) {
    _response.statusCode = status;
    _response.protocol = reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool() ? "HTTP/2" : "HTTP/1.1";
    _response.reasonPhrase =
        ToStd(QString::fromLatin1(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray()));
    if (_response.reasonPhrase.empty()) _response.reasonPhrase = StandardReasonPhrase(status);
    _response.etag = FromBytes(reply->rawHeader("ETag"));
    if (!_target) {
      // A body cut short may still be finished as if it were whole.
      const QByteArray rest = reply->readAll();
      _body.append(rest.constData(), static_cast<std::size_t>(rest.size()));
      const qint64 declared = DeclaredLength(*reply);
      const auto received = static_cast<qint64>(_body.size());
      if (declared >= 0 && received < declared && HasBody(*reply, status)) {
        FailLocally(InterruptedText(received, declared), Platform::TransportFailure::ConnectionClosed);
        transport = true;
      } else {
        _response.body = std::move(_body);
      }
      _body = {};
    } else if (!IsSuccess(status)) {
      // The file stays as it was; the status tells what came instead.
      DiscardTarget();
    } else {
      // A file counts only when its whole body was written.
      const QByteArray rest = reply->readAll();
      _received += rest.size();
      const qint64 declared = DeclaredLength(*reply);
      if (_target->write(rest) != rest.size()) {
        FailLocally("No se pudo guardar el archivo descargado: " + ToStd(_target->errorString()),
                    Platform::TransportFailure::FileNotWritten);
        transport = true;
      } else if (declared >= 0 && _received != declared) {
        FailLocally(InterruptedText(_received, declared), Platform::TransportFailure::ConnectionClosed);
        transport = true;
      } else if (!_target->commit()) {
        FailLocally("No se pudo guardar el archivo descargado: " + ToStd(_target->errorString()),
                    Platform::TransportFailure::FileNotWritten);
        transport = true;
      }
      _target.reset();
    }
  }
  if (transport) {
    std::string text;
    Platform::TransportFailure kind = KindOf(error);
    int code = error;
    if (_timedOut) {
      text = NoAnswerText();
      kind = Platform::TransportFailure::Timeout;
    } else if (!_localError.empty()) {
      text = _localError;
      kind = _localFailure;
      code = _localCode;
    } else if (_target && IsSuccess(status) && DeclaredLength(*reply) > _received + reply->bytesAvailable()) {
      // The connection ended before the announced length: say so plainly.
      text = InterruptedText(_received + reply->bytesAvailable(), DeclaredLength(*reply));
      kind = Platform::TransportFailure::ConnectionClosed;
    } else {
      text = ToStd(reply->errorString());
    }
    if (text.empty()) text = "Error de red";
    _response = {};
    _response.transportError = std::move(text);
    _response.failure = kind;
    _response.failureCode = kind == Platform::TransportFailure::Other ? code : 0;
    DiscardTarget();
  }
  TakeReply();
  Complete();
}

void QtHttpTransfer::TakeReply() {
  if (!_reply) return;
  _reply->disconnect();
  _reply->deleteLater();
  _reply = nullptr;
}

bool QtHttpTransfer::ReadBodyFirst() {
  if (_bodyRead || !_request.readBody || !_request.targetPath.empty() || _response.IsRequestError() ||
      _response.body.empty()) {
    return false;
  }
  _bodyRead = true;
  if (_response.body.size() < kWorkerBodyBytes) {
    _response.read = _request.readBody(_response.body);
    return false;
  }
  // The worker reads the body and nothing else; the completion runs back on
  // this thread, from the event loop, unless the transfer went meanwhile.
  _timer.stop();
  auto body = std::make_shared<std::string>(std::move(_response.body));
  _response.body.clear();
  std::weak_ptr<QtHttpTransfer> weak = weak_from_this();
  QPointer<QCoreApplication> app = QCoreApplication::instance();
  QThreadPool::globalInstance()->start([weak, body, app, reader = _request.readBody] {
    std::shared_ptr<void> read = reader(*body);
    if (!app) return;
    QMetaObject::invokeMethod(
        app.data(),
        [weak, body, read = std::move(read)]() mutable {
          auto self = weak.lock();
          if (!self || self->_done) return;
          self->_response.body = std::move(*body);  // the worker is done with it
          self->_response.read = std::move(read);
          self->Complete();
        },
        Qt::QueuedConnection);
  });
  return true;
}

void QtHttpTransfer::Complete() {
  if (ReadBodyFirst()) return;
  auto self = shared_from_this();  // the owner lets go in `ended`
  _done = true;
  _progress = 1;
  _timer.stop();
  LogResult();
  auto ended = std::move(_ended);
  _ended = nullptr;
  auto callback = std::move(_callback);
  _callback = nullptr;
  if (ended) ended(this);
  if (callback) callback(_response);
}

void QtHttpTransfer::LogResult() {
  if (!_request.logRequest) return;
  std::string line = _request.method + " " + LoggedAddress(_request.url) + " -> ";
  if (_response.IsTransportFailure()) {
    _log.Warning(line + _response.transportError);
  } else if (_response.statusCode >= 400) {
    _log.Warning(line + std::to_string(_response.statusCode));
  } else {
    _log.Info(line + std::to_string(_response.statusCode));
  }
}

void QtHttpTransfer::DiscardTarget() {
  // Destroying an uncommitted save file removes its temporary file.
  _target.reset();
}

}  // namespace Velmora::QtPlatform
