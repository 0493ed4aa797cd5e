/*
 * Runs the client against an HTTPS server with a self-signed certificate, first without and then
 * with that certificate as an extra authority. The certificate is made once for the suite and
 * handed to the server at its start. The refusal is checked on both sides, by the client's error
 * and by an empty server log.
 */
#include <QTemporaryDir>

#include "ClientTest.h"
#include "SelfSignedCertificate.h"
#include "TestSupport.h"
#include "api/StorageKeys.h"

namespace Velmora::ClientTests {
namespace {

// The devserver on HTTPS with a self-signed certificate for 127.0.0.1.
class TlsTest : public ClientTest {
 protected:
  static void SetUpTestSuite() {
    directory = new QTemporaryDir();
    certificate = TestSupport::MakeSelfSignedCertificate(directory->path().toStdString(), "loopback", "IP:127.0.0.1");
    // Returning here leaves the server unstarted; SetUp sees the same empty path and fails each
    // test with the reason.
    if (certificate.certificate.empty()) return;
    // Set before the server starts and cleared after it stops, since this setting belongs to the
    // base class and would outlive the suite.
    controlCaFile = certificate.certificate;
    StartSuiteServer({"--tls-cert", certificate.certificate, "--tls-key", certificate.key});
  }
  static void TearDownTestSuite() {
    StopSuiteServer();
    controlCaFile.clear();
    // The directory holds the server's certificate and key, so it goes only after the server has
    // stopped.
    delete directory;
    directory = nullptr;
  }

  void SetUp() override {
    ASSERT_FALSE(certificate.certificate.empty()) << "openssl could not make a certificate";
    ClientTest::SetUp();
    ASSERT_EQ(Root().rfind("https://127.0.0.1:", 0), 0u) << Root();
  }

  static inline QTemporaryDir* directory = nullptr;
  static inline TestSupport::CertificateFiles certificate;
};

TEST_F(TlsTest, AnUnknownAuthorityIsRefusedBeforeAnythingIsSent) {
  auto client = NewClient();
  auto& api = client->Api();
  const std::size_t mark = LogMark();

  const ApiResult info = client->Run([&](ApiCallback done) { api.GetApplicationInfo(std::move(done)); });
  const std::string insecure = "No se ha podido establecer una conexión segura con el servidor.";
  EXPECT_EQ(info.code, ErrorCodes::NO_CONNECTION) << info.Describe();
  EXPECT_EQ(info.text, insecure);
  EXPECT_EQ(api.application, nullptr);

  const ApiResult login = LogIn(*client);
  EXPECT_EQ(login.code, ErrorCodes::NO_CONNECTION) << login.Describe();
  EXPECT_EQ(login.text, insecure);
  EXPECT_EQ(api.connectedUser, nullptr);
  EXPECT_FALSE(client->Secure().Has(StorageKeys::kAccessToken));
  EXPECT_EQ(LogSince(mark), "");  // the password never left the client
}

TEST_F(TlsTest, TheServersCertificateAsExtraAuthorityIsTrusted) {
  QtPlatform::QtHttpOptions trusting;
  // A self-signed certificate is its own issuer, so it can serve directly as the authority.
  trusting.extraCaFile = certificate.certificate;
  auto client = NewClient(trusting);
  auto& api = client->Api();

  const ApiResult info = client->Run([&](ApiCallback done) { api.GetApplicationInfo(std::move(done)); });
  ASSERT_TRUE(info.Ok()) << info.Describe() << "\n" << client->Log().All();
  ASSERT_NE(api.application, nullptr);
  EXPECT_EQ(api.application->apkUrl.rfind(Root(), 0), 0u) << api.application->apkUrl;
  ASSERT_NO_FATAL_FAILURE(LogInAndSync(*client));
  EXPECT_EQ(api.Vehicles.size(), 4u);
}

}  // namespace
}  // namespace Velmora::ClientTests
