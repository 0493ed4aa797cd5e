/*
 * Turns the app's HTTP requests into Qt Network ones and keeps each transfer alive until it ends.
 * Send registers a QtHttpTransfer in _active, checks the address, method and target file, builds
 * the request and starts the reply; a failed check is reported through the transfer's FailLater
 * instead. BuildRequest adds the headers and, for https, the settings from Tls, which are made on
 * first use. Ended takes a finished transfer out of _active. Default headers and extra CA
 * certificates apply to requests sent after they are set.
 */
#include "qt/platform/QtHttpClient.h"

#include <QHttpMultiPart>
#include <QHttpPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslSocket>
#include <QSysInfo>
#include <QtGlobal>
#include <QUrl>
#include <utility>

#include "qt/platform/QtHttpTransfer.h"
#include "qt/platform/QtStrings.h"

namespace Velmora::QtPlatform {

namespace {

// Accepts the characters HTTP allows in a method or header name: "X-Request-Id" passes, while "X
// Id", "Name:" and an empty text do not.
bool IsToken(const std::string& text) {
  if (text.empty()) return false;
  for (unsigned char c : text) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
    if (!ok) return false;
  }
  return true;
}

// A header value that cannot end its line early and start another header.
bool IsSafeHeaderValue(const std::string& value) {
  // The explicit length 3 keeps the NUL in the search set; without it the view would end before
  // that character.
  return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

// A form-data parameter inside double quotes, escaped as browsers do.
QByteArray QuotedParameter(const std::string& text) {
  // A file named a"b.jpg is sent as a%22b.jpg, so the quote cannot close the parameter early.
  QByteArray out;
  for (char c : text) {
    switch (c) {
      case '"': out += "%22"; break;
      case '\r': out += "%0D"; break;
      case '\n': out += "%0A"; break;
      default: out += c;
    }
  }
  return out;
}

std::string MakeUserAgent(const std::string& version) {
  std::string agent = "Velmora/" + (version.empty() ? std::string(VELMORA_VERSION_TEXT) : version) + " (" +
                      ToStd(QSysInfo::productType()) + " " + ToStd(QSysInfo::productVersion()) + "; Qt " +
                      qVersion() + ")";
  // A version text from the command line cannot end the header's line.
  for (char& c : agent) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  }
  return agent;
}

}  // namespace

QtHttpClient::QtHttpClient(Log& log, QtHttpOptions options)
    : _log(log),
      _options(std::move(options)),
      _manager(std::make_unique<QNetworkAccessManager>()),
      _userAgent(MakeUserAgent(_options.appVersion)) {}

QtHttpClient::~QtHttpClient() {
  // Requests still in flight end here without their completions: the objects
  // that wait for them are going away with the client.
  auto active = std::move(_active);
  // The transfers now sit in the local map, so a call of Ended during the loop erases from an
  // empty _active and cannot disturb the iteration.
  _active.clear();
  for (auto& [raw, transfer] : active) transfer->Cancel();
}

// An empty value removes the header. Names are compared exactly here, so "Accept" and "accept" are
// two entries.
void QtHttpClient::SetDefaultHeader(const std::string& name, const std::string& value) {
  if (value.empty()) {
    _defaults.erase(name);
  } else {
    _defaults[name] = value;
  }
}

std::string QtHttpClient::DefaultHeader(const std::string& name) const {
  auto it = _defaults.find(name);
  return it == _defaults.end() ? std::string() : it->second;
}

bool QtHttpClient::TrustExtraCaFile(const std::string& path) {
  // FixedString takes the path literally, so characters such as * or [ in a file name are not read
  // as a pattern.
  const QList<QSslCertificate> certificates =
      QSslCertificate::fromPath(ToQString(path), QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
  if (certificates.isEmpty()) {
    _log.Warning("No CA certificate could be read from " + path);
    return false;
  }
  // Added before Tls() is called, because that call may load the file of the options through this
  // same method. The list set below then holds both sets of certificates.
  _extraCas += certificates;
  // The system's authorities are listed explicitly: a configuration with its
  // own CA list stops loading them on demand.
  Tls().setCaCertificates(QSslConfiguration::systemCaCertificates() + _extraCas);
  _log.Info("Trusting " + std::to_string(certificates.size()) + " extra CA certificate(s) from " + path);
  return true;
}

std::shared_ptr<Platform::HttpTransfer> QtHttpClient::Send(const Platform::HttpRequest& request,
                                                           Platform::HttpCallback done) {
  auto transfer = std::make_shared<QtHttpTransfer>(request, std::move(done), _log,
                                                   [this](QtHttpTransfer* ended) { Ended(ended); });
  // Registered before the checks, so that a transfer that fails early also stays alive until it
  // has reported, even if the caller drops the returned pointer.
  _active[transfer.get()] = transfer;

  const QUrl url(ToQString(request.url), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty()) {
    transfer->FailLater(_manager.get(), "Dirección no válida", Platform::TransportFailure::Other);
    return transfer;
  }
  if (!IsToken(request.method)) {
    transfer->FailLater(_manager.get(), "Método HTTP no válido", Platform::TransportFailure::Other);
    return transfer;
  }
  std::string targetError;
  // The target is opened before anything is sent, so a file that cannot be written costs no
  // network request.
  if (!transfer->OpenTarget(targetError)) {
    transfer->FailLater(_manager.get(), targetError, Platform::TransportFailure::FileNotWritten);
    return transfer;
  }

  const QNetworkRequest built = BuildRequest(request);
  const QByteArray method = ToBytes(request.method);
  QNetworkReply* reply = nullptr;
  if (request.file) {
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setRawHeader("Content-Type", "application/octet-stream");
    part.setRawHeader("Content-Disposition", "form-data; name=\"" + QuotedParameter(request.file->fieldName) +
                                                 "\"; filename=\"" + QuotedParameter(request.file->fileName) + "\"");
    part.setBody(ToBytes(request.file->bytes));
    form->append(part);
    reply = method == "POST" ? _manager->post(built, form) : _manager->sendCustomRequest(built, method, form);
    // The reply owns the form from here on: Qt reads from it while sending, so it must live as
    // long as the reply.
    form->setParent(reply);
  } else {
    const QByteArray body = ToBytes(request.body);
    // Qt's get() and deleteResource() are used here without a body, so a GET or DELETE that has
    // one goes out through sendCustomRequest, as do PUT, PATCH and other methods.
    if (method == "GET" && body.isEmpty()) {
      reply = _manager->get(built);
    } else if (method == "POST") {
      reply = _manager->post(built, body);
    } else if (method == "DELETE" && body.isEmpty()) {
      reply = _manager->deleteResource(built);
    } else {
      reply = _manager->sendCustomRequest(built, method, body);
    }
  }
  // The limits are passed by position: connect, inactivity, answer. QtHttpOptions declares them in
  // another order; its defaults arrive here as 20000, 60000, 20000.
  transfer->Start(reply, {_options.connectTimeoutMs, _options.inactivityTimeoutMs, _options.answerTimeoutMs});
  return transfer;
}

QSslConfiguration& QtHttpClient::Tls() {
  // _tls is filled before the extra CA file is loaded, because TrustExtraCaFile calls Tls() again
  // and must find it there. The exchange empties the option first, so the nested call does not
  // load the file a second time, and an unreadable file is tried once.
  if (!_tls) {
    _tls = QSslConfiguration::defaultConfiguration();
    _tls->setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!_options.extraCaFile.empty()) TrustExtraCaFile(std::exchange(_options.extraCaFile, {}));
  }
  return *_tls;
}

QNetworkRequest QtHttpClient::BuildRequest(const Platform::HttpRequest& request) {
  const QUrl url(ToQString(request.url), QUrl::StrictMode);
  QNetworkRequest built(url);
  // Redirects are checked one by one: only to the same scheme, never from
  // https down to http.
  built.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
  if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) built.setSslConfiguration(Tls());

  // setRawHeader replaces an earlier value of the same name, so the order of the calls below
  // decides which one wins: the app's own, then the defaults, then the content type, then the
  // request's headers. A request with Content-Type "text/plain" thus overrides "application/json".
  // An empty value is skipped and does not remove what was set before.
  auto setHeader = [&](const std::string& name, const std::string& value) {
    if (value.empty()) return;
    if (!IsToken(name) || !IsSafeHeaderValue(value)) {
      _log.Warning("HTTP header left out, it holds characters a header cannot carry");
      return;
    }
    built.setRawHeader(ToBytes(name), ToBytes(value));
  };
  // Every request says who asks, downloads included: the app and its
  // language, not a browser's name and the phone's locale. Accept-Encoding
  // stays Qt's, which inflates what it asked for.
  setHeader("User-Agent", _userAgent);
  setHeader("Accept-Language", kAcceptLanguage);
  if (request.applyDefaultHeaders) {
    for (const auto& [name, value] : _defaults) setHeader(name, value);
  }
  // A file upload gets no content type here, since Qt sets the multipart one with its boundary.
  if (!request.file && !request.body.empty()) setHeader("Content-Type", "application/json");
  for (const auto& [name, value] : request.headers) setHeader(name, value);
  return built;
}

// Drops the client's reference; unless someone else holds one, the transfer is destroyed here.
void QtHttpClient::Ended(QtHttpTransfer* transfer) { _active.erase(transfer); }

}  // namespace Velmora::QtPlatform
