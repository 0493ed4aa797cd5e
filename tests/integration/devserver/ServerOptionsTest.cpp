/*
 * Runs the server under different command lines and checks what each option changes: the announced
 * version, the maintenance notice, the fault endpoint, the data folder and TLS. Some tests use the
 * server the fixture has started, some replace it through Start, and others build the process
 * themselves to control the whole command line. A process built by hand needs a new ApiClient
 * afterwards, because port 0 lets the system pick the port and the old client still points at the
 * former one.
 */
#include <unistd.h>

#include <filesystem>
#include <string>

#include "DemoServerTest.h"
#include "SelfSignedCertificate.h"

namespace {

using ServerOptionsTest = DemoServerTest;

// A folder under /tmp removed with the object.
struct TempFolder {
  // mkdtemp writes the chosen name over the six X, so the pattern has to be a writable array and
  // not a pointer to a literal. The path takes its own copy before the array goes.
  TempFolder() {
    char pattern[] = "/tmp/velmora-devserver-test-XXXXXX";
    path = mkdtemp(pattern);
  }
  // Takes along whatever was written inside, such as the database and the uploaded photos.
  ~TempFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

TEST_F(ServerOptionsTest, ApplicationInfoNeedsNoTokenAndShowsTheBuildsVersion) {
  const auto reply = api->Get(ApiClient::Api("application"));
  ASSERT_EQ(reply.status, 200) << reply.body;
  ASSERT_TRUE(reply.IsEnvelope());
  const auto& data = reply.json["data"];
  EXPECT_EQ(data["latestVersionName"], VELMORA_VERSION_TEXT);
  EXPECT_EQ(data["minimumVersionName"], VELMORA_VERSION_TEXT);
  EXPECT_EQ(data["latestVersionCode"], 1);
  EXPECT_EQ(data["mandatory"], false);
  EXPECT_EQ(data["maintenance"], false);
  EXPECT_EQ(data["maintenanceMessage"], "");
  EXPECT_FALSE(data["releaseNotes"].get<std::string>().empty());
}

TEST_F(ServerOptionsTest, AppVersionAndMaintenanceComeFromTheOptions) {
  Start({"--app-version", "2.5.0", "--maintenance", "Volvemos a las 14:00"});
  const auto reply = api->Get(ApiClient::Api("application"));
  ASSERT_EQ(reply.status, 200);
  const auto& data = reply.json["data"];
  EXPECT_EQ(data["latestVersionName"], "2.5.0");
  EXPECT_EQ(data["minimumVersionName"], "2.5.0");
  EXPECT_EQ(data["maintenance"], true);
  EXPECT_EQ(data["maintenanceMessage"], "Volvemos a las 14:00");
  // The address is built from the port in use, so the download link must follow the running server
  // and not a fixed setting.
  const std::string root = "http://127.0.0.1:" + std::to_string(server->Port()) + "/";
  EXPECT_EQ(data["apkUrl"], root + "files/apk/velmora-2.5.0.apk");

  const auto package = api->Get("/files/apk/velmora-2.5.0.apk");
  EXPECT_EQ(package.status, 200);
  EXPECT_EQ(package.contentType, "application/vnd.android.package-archive");
  // An Android package is a zip archive, and those begin with these two letters.
  EXPECT_EQ(package.body.substr(0, 2), "PK");
  // Only the announced version has a package; another name in the same folder is not found.
  EXPECT_EQ(api->Get("/files/apk/velmora-1.0.0-otra.apk").status, 404);
}

TEST_F(ServerOptionsTest, TheRecoveryPageIsSpanishHtml) {
  const auto page = api->Get("/reset_pass_form.php?sl=es");
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
  EXPECT_NE(page.body.find("lang=\"es\""), std::string::npos);
  EXPECT_NE(page.body.find("Recuperar contraseña"), std::string::npos);
}

TEST_F(ServerOptionsTest, WithoutTheOptionThereIsNoFaultEndpoint) {
  // Built by hand because the fixture's own command line turns the fault endpoint on.
  server = std::make_unique<DevServerProcess>(std::vector<std::string>{"--port", "0", "--memory", "--seed", "demo"});
  ASSERT_TRUE(server->Started());
  api = std::make_unique<ApiClient>(server->Port());
  EXPECT_EQ(api->Post("/_faults", Json{{"status", 500}}).status, 404);
  EXPECT_EQ(api->Post("/_faults/expire-tokens", std::string()).status, 404);
  // Shows that the two 404s above concern the endpoint and not a server that fails to answer.
  EXPECT_EQ(api->Get(ApiClient::Api("application")).status, 200);
}

TEST_F(ServerOptionsTest, StopsOnSigtermAndLogsRequestsWithoutSecrets) {
  const auto session = Login(kDriver1);
  ASSERT_EQ(api->Get(ApiClient::Api("vehicles"), session.access).status, 200);
  EXPECT_EQ(api->Post(ApiClient::Api("sessions"), Json{{"email", kDriver1}, {"password", "secreto-malo"}}).status, 401);
  // The process has to end before the log is read, so that the lines of the last requests are in
  // it. A clean stop exits with 0.
  EXPECT_EQ(server->Stop(), 0);
  const auto log = server->Log();
  // The line break in the search text proves that the line ends with the status, with nothing
  // logged after it.
  EXPECT_NE(log.find("POST /api/v1/sessions 201\n"), std::string::npos) << log;
  EXPECT_NE(log.find("GET /api/v1/vehicles 200\n"), std::string::npos) << log;
  EXPECT_NE(log.find("POST /api/v1/sessions 401\n"), std::string::npos) << log;
  // Both tokens, the right password and the mistyped one are looked for, since a failed login must
  // not leave its password in the log either.
  for (const std::string& secret : {session.access, session.refresh, std::string(kDemoPassword),
                                    std::string("secreto-malo")}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << "logged a secret";
  }
}

TEST_F(ServerOptionsTest, BadOptionsAreRefused) {
  // Values out of range (port 70000 is above 65535), an unknown seed, memory and a data folder
  // together, a missing certificate file, a value given to a plain switch and an unknown option.
  // Each ends the process with exit code 2 before it listens.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--port", "70000"}, {"--seed", "grande"}, {"--memory", "--data", "/tmp/x"},
        {"--big-today", "-1"}, {"--access-ttl", "0"}, {"--tls-cert", "/nonexistent.pem"}, {"--throttle-kbps", "0"},
        {"--no-etag=1"}, {"--unknown"}}) {
    DevServerProcess refused(args);
    EXPECT_FALSE(refused.Started()) << args[0];
    EXPECT_EQ(refused.Stop(), 2) << args[0];
  }
}

TEST_F(ServerOptionsTest, ADataFolderKeepsEverythingAndIsSeededOnce) {
  TempFolder folder;
  // Both runs get the same arguments, seed included, so the second start meets a folder that
  // already holds data.
  const std::vector<std::string> args = {"--port", "0", "--data", folder.path.string(), "--seed", "demo"};
  std::int64_t sale = 0;
  std::string photo;
  std::size_t count = 0;
  {
    server = std::make_unique<DevServerProcess>(args);
    ASSERT_TRUE(server->Started()) << server->Log();
    api = std::make_unique<ApiClient>(server->Port());
    const auto token = Login(kDriver1).access;
    sale = Register(token, NewActivity(kSale, 1, 18.5, 2, 2));
    const auto upload = api->Upload(ApiClient::Api("activities/" + std::to_string(sale) + "/attachment"), "p.jpg",
                                    "JPEGBYTES", token);
    ASSERT_EQ(upload.status, 201);
    photo = upload.json["data"]["fileName"];
    // Counted after the sale, so the second run must find the seeded rows and the new one.
    count = Rows("activities", "activities", token).size();
    // The first process must have ended before the second opens the same database.
    EXPECT_EQ(server->Stop(), 0);
  }
  EXPECT_TRUE(std::filesystem::exists(folder.path / "velmora-devserver.sqlite"));

  server = std::make_unique<DevServerProcess>(args);
  ASSERT_TRUE(server->Started()) << server->Log();
  api = std::make_unique<ApiClient>(server->Port());
  const auto token = Login(kDriver1).access;
  // Seeding again would change this count or the four vehicles checked below; losing data would
  // hide the sale or its photo.
  EXPECT_EQ(Rows("activities", "activities", token).size(), count);
  EXPECT_EQ(FindActivity(token, sale)["units"], 2);
  EXPECT_EQ(Rows("vehicles", "vehicles", token).size(), 4u);
  EXPECT_EQ(api->Get("/files/attachments/" + photo).body, "JPEGBYTES");
}

TEST_F(ServerOptionsTest, TlsServesHttpsWithTheGivenCertificate) {
  TempFolder folder;
  const auto files = Velmora::TestSupport::MakeSelfSignedCertificate(folder.path.string(), "loopback", "IP:127.0.0.1");
  ASSERT_TRUE(files.Made()) << "openssl could not make a certificate";
  const std::string& cert = files.certificate;
  const std::string& key = files.key;

  Start({"--tls-cert", cert, "--tls-key", key});
  const std::string root = "https://127.0.0.1:" + std::to_string(server->Port()) + "/";
  EXPECT_EQ(server->FirstLine(), "listening on " + root);

  // The client is handed the certificate itself, as no known authority vouches for a self-signed
  // one.
  ApiClient tls(server->Port(), cert);
  const auto reply = tls.Get(ApiClient::Api("application"));
  ASSERT_EQ(reply.status, 200) << reply.body;
  // The download link takes on https along with the server.
  EXPECT_EQ(reply.json["data"]["apkUrl"], root + "files/apk/velmora-" VELMORA_VERSION_TEXT ".apk");
  const auto login = tls.Post(ApiClient::Api("sessions"), Json{{"email", kDriver1}, {"password", kDemoPassword}});
  EXPECT_EQ(login.status, 201);
  // Plain HTTP gets no answer from the TLS port.
  EXPECT_EQ(api->Get(ApiClient::Api("application")).status, 0);
}

}  // namespace
