/*
 * Checks how the HTTP client treats TLS servers whose certificates it does not know. One temporary
 * folder and two self-signed certificates are made for the whole suite, one for the loopback
 * address and one for another host name. A test starts a local server with one of them, sends a
 * request through the client and looks at both ends: the response the client reports, and the
 * requests the server has seen.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TestServer.h"
#include "SelfSignedCertificate.h"
#include "TestSupport.h"
#include "platform/fakes/CapturingLog.h"
#include "qt/platform/QtHttpClient.h"

namespace Velmora::QtPlatformTests {
namespace {

using Platform::HttpResponse;
using QtPlatform::QtHttpClient;
using QtPlatform::QtHttpOptions;

class HttpTlsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The certificate and key files live in this folder, so it has to outlast the tests that read
    // them; TearDownTestSuite deletes it, and the files with it.
    dir = new QTemporaryDir();
    loopback = TestSupport::MakeSelfSignedCertificate(dir->path().toStdString(), "loopback", "IP:127.0.0.1");
    otherHost = TestSupport::MakeSelfSignedCertificate(dir->path().toStdString(), "otherhost", "DNS:example.invalid");
  }
  static void TearDownTestSuite() {
    delete dir;
    dir = nullptr;
  }

  void SetUp() override {
    // An empty path means no certificate was made. A fatal failure in SetUp keeps the test body
    // from running, so the tests do not fail later with misleading TLS errors.
    ASSERT_FALSE(loopback.certificate.empty()) << "openssl could not make a certificate";
    ASSERT_FALSE(otherHost.certificate.empty());
  }

  // Turns the callback style of Send into a plain return value: the callback copies the response
  // and sets `done`, and WaitUntil waits for that flag.
  HttpResponse Get(QtHttpClient& http, const std::string& url) {
    Platform::HttpRequest request;
    request.url = url;
    bool done = false;
    HttpResponse result;
    http.Send(request, [&](const HttpResponse& response) {
      result = response;
      done = true;
    });
    EXPECT_TRUE(WaitUntil([&] { return done; }));
    return result;
  }

  static inline QTemporaryDir* dir = nullptr;
  static inline TestSupport::CertificateFiles loopback;
  static inline TestSupport::CertificateFiles otherHost;
  Fakes::CapturingLog log;
};

TEST_F(HttpTlsTest, UnknownAuthorityIsRefusedByDefault) {
  TestServer server(loopback.certificate, loopback.key);
  ASSERT_TRUE(server.IsValid());
  QtHttpClient http(log);
  const HttpResponse response = Get(http, server.Url("/echo"));
  EXPECT_TRUE(response.IsTransportFailure());
  EXPECT_EQ(response.failure, Platform::TransportFailure::Tls) << response.transportError;
  EXPECT_EQ(response.statusCode, 0);
  // The handshake fails before any HTTP is sent, so the server must not have seen a request.
  EXPECT_TRUE(server.Seen().empty());
}

TEST_F(HttpTlsTest, ExtraCaFileIsTrusted) {
  TestServer server(loopback.certificate, loopback.key);
  ASSERT_TRUE(server.IsValid());

  QtHttpOptions options;
  // A self-signed certificate is its own issuer, so the server's certificate file doubles as the
  // CA file.
  options.extraCaFile = loopback.certificate;
  QtHttpClient fromOptions(log, options);
  const HttpResponse first = Get(fromOptions, server.Url("/echo"));
  EXPECT_EQ(first.statusCode, 200) << first.transportError;
  EXPECT_EQ(first.body, "ok");

  QtHttpClient fromSetter(log);
  EXPECT_TRUE(fromSetter.TrustExtraCaFile(loopback.certificate));
  EXPECT_EQ(Get(fromSetter, server.Url("/echo")).statusCode, 200);
}

TEST_F(HttpTlsTest, TrustedCertificateForAnotherHostIsRefused) {
  TestServer server(otherHost.certificate, otherHost.key);
  ASSERT_TRUE(server.IsValid());
  QtHttpClient http(log);
  // With the certificate trusted, the host name is the one thing left to refuse: it names
  // example.invalid, not the loopback address.
  ASSERT_TRUE(http.TrustExtraCaFile(otherHost.certificate));
  const HttpResponse response = Get(http, server.Url("/echo"));
  EXPECT_TRUE(response.IsTransportFailure());
  EXPECT_TRUE(server.Seen().empty());
}

TEST_F(HttpTlsTest, FileWithoutCertificatesChangesNothing) {
  QtHttpClient http(log);
  const QString notPem = dir->filePath("not-a-certificate.pem");
  WriteFile(notPem, "hello");
  EXPECT_FALSE(http.TrustExtraCaFile(notPem.toStdString()));
  EXPECT_FALSE(http.TrustExtraCaFile(dir->filePath("missing.pem").toStdString()));
  EXPECT_TRUE(log.Contains(Fakes::CapturingLog::Level::Warning, "No CA certificate"));
}

}  // namespace
}  // namespace Velmora::QtPlatformTests
