#pragma once

#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/Log.h"
#include "platform/HttpClient.h"

class QNetworkAccessManager;
class QNetworkRequest;

namespace Velmora::QtPlatform {

class QtHttpTransfer;

struct QtHttpOptions {
  // A request ends as a transport failure when no byte of its body or of the
  // answer moves for this long...
  int inactivityTimeoutMs = 60000;
  // ...or when the server shows no sign of life this long after the start...
  int connectTimeoutMs = 20000;
  // A PEM file of CA certificates trusted on top of the system's (a company's
  // own CA); empty for none.
  std::string extraCaFile;
  // ...or when the answer has not begun this long after the last byte of the
  // request's body went out.
  int answerTimeoutMs = 20000;
  // The version the app reports as its own, in the User-Agent of every
  // request; empty: the build's.
  std::string appVersion;
};

// The device's HTTP client on Qt Network. Lives on the UI thread; every
// completion runs there from the event loop. Certificates and host names are
// always verified. Nothing of TLS (its library, the system's authorities,
// the extra CA file of the options) is loaded before the first https
// request.
class QtHttpClient final : public Platform::HttpClient {
 public:
  explicit QtHttpClient(Log& log, QtHttpOptions options = {});
  ~QtHttpClient() override;

  void SetDefaultHeader(const std::string& name, const std::string& value) override;
  std::string DefaultHeader(const std::string& name) const override;
  std::shared_ptr<Platform::HttpTransfer> Send(const Platform::HttpRequest& request,
                                               Platform::HttpCallback done) override;

  // Trusts the CA certificates of a PEM file for the requests sent from now
  // on; false (and nothing changes) when the file holds none.
  bool TrustExtraCaFile(const std::string& path);

  // "Velmora/<version> (<OS> <OS version>; Qt <Qt version>)".
  const std::string& UserAgent() const { return _userAgent; }
  static constexpr const char* kAcceptLanguage = "es-ES, es;q=0.9";

 private:
  // The TLS settings of https requests, made the first time one is sent.
  QSslConfiguration& Tls();
  QNetworkRequest BuildRequest(const Platform::HttpRequest& request);
  void Ended(QtHttpTransfer* transfer);

  Log& _log;
  QtHttpOptions _options;
  std::unique_ptr<QNetworkAccessManager> _manager;
  std::optional<QSslConfiguration> _tls;
  QList<QSslCertificate> _extraCas;
  std::string _userAgent;
  std::map<std::string, std::string> _defaults;
  std::map<QtHttpTransfer*, std::shared_ptr<QtHttpTransfer>> _active;
};

}  // namespace Velmora::QtPlatform
