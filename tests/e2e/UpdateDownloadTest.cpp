// The update package download against a package address that does not
// deliver one: each failure ends in the dialog's error box, nothing lands in
// the updates folder and nothing reaches the installer; an optional update
// can still be skipped.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "E2eTest.h"
#include "harness/LoopbackHttp.h"

namespace Velmora::E2e {
namespace {

// A package server on a free loopback port that answers its requests in
// turn with the canned answers given, then closes each connection.
class CannedHttpServer {
 public:
  // The address keeps port 0, so the system picks a free port at bind and getsockname reads it
  // back. On failure the port stays 0 and no thread starts, so Port() must be checked before use.
  // `answers` must not be empty, since Serve takes a remainder by its size.
  explicit CannedHttpServer(std::vector<std::string> answers) : _answers(std::move(answers)) {
    _fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (_fd < 0 || bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(_fd, 4) != 0 ||
        getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    _port = ntohs(address.sin_port);
    _thread = std::thread([this] { Serve(); });
  }

  ~CannedHttpServer() {
    // Set before the shutdown, so a loop that is just finishing a client stops as well. The socket
    // is closed only after the join, because Serve may still be using its descriptor in accept.
    _stopping = true;
    if (_fd >= 0) shutdown(_fd, SHUT_RDWR);  // wakes the accept
    if (_thread.joinable()) _thread.join();
    if (_fd >= 0) close(_fd);
  }

  int Port() const { return _port; }
  int Served() const { return _served; }

 private:
  void Serve() {
    while (!_stopping) {
      const int client = accept(_fd, nullptr, nullptr);
      if (client < 0) return;
      std::string request;
      char buffer[2048];
      ssize_t n = 0;
      // A request can arrive in pieces, so reading goes on until the blank line that ends the
      // headers. A client that closes early also ends this loop and still uses up an answer.
      while (request.find("\r\n\r\n") == std::string::npos && (n = recv(client, buffer, sizeof buffer, 0)) > 0) {
        request.append(buffer, static_cast<std::size_t>(n));
      }
      // Counted before the answer goes out, so a client that has its answer is already included in
      // Served(). With three answers a fourth request has index 3, and 3 % 3 = 0 gives the first
      // one again.
      const int index = _served++;
      const std::string& answer = _answers[static_cast<std::size_t>(index) % _answers.size()];
      // Without MSG_NOSIGNAL a client that has hung up would raise SIGPIPE, which by default ends
      // the whole test process.
      send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
      close(client);
    }
  }

  std::vector<std::string> _answers;
  int _fd = -1;
  int _port = 0;
  std::atomic<int> _served{0};
  std::atomic<bool> _stopping{false};
  std::thread _thread;
};

class UpdateDownload : public E2eTest {
 protected:
  // The server announces a newer optional release whose package lives at
  // `apkUrl`.
  void AnnounceRelease(const std::string& apkUrl) {
    const nlohmann::json data = {{"latestVersionCode", 9},         {"latestVersionName", "9.0.0"},
                                 {"minimumVersionCode", 1},        {"minimumVersionName", "0.10.0"},
                                 {"apkUrl", apkUrl},               {"mandatory", false},
                                 {"releaseNotes", "Mejoras"},      {"maintenance", false},
                                 {"maintenanceMessage", ""}};
    const nlohmann::json envelope = {{"statusCode", 200}, {"success", true}, {"messages", nlohmann::json::array()},
                                     {"data", data}};
    // The rule carries the response body as text, hence the dump of the envelope.
    const nlohmann::json rule = {
        {"path", "application"}, {"method", "GET"}, {"status", 200}, {"body", envelope.dump()}, {"times", 0}};
    Fault(rule);
  }

  // What the updates folder of the app's data holds.
  std::vector<std::string> UpdatesFolder() const {
    std::vector<std::string> names;
    const std::filesystem::path folder = std::filesystem::path(dataDir) / "updates";
    // With the error code, a folder that was never created gives an empty range instead of an
    // exception, so it counts as empty.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
};

TEST_F(UpdateDownload, APackageAddressThatDeliversNoPackageEndsInTheErrorBox) {
  // Announces 100000 bytes but carries 1000; the server's close after sending then leaves the body
  // 99000 bytes short.
  const std::string cutOff = "HTTP/1.1 200 OK\r\nContent-Type: application/vnd.android.package-archive\r\n"
                             "Content-Length: 100000\r\nConnection: close\r\n\r\n" +
                             std::string(1000, 'P');
  // The order matters: answer i must produce entry i of `errors` below, one request for each tap.
  CannedHttpServer packages({
      "HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
      "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\nContent-Length: 9\r\nConnection: close\r\n\r\nNo existe",
      cutOff,
  });
  ASSERT_GT(packages.Port(), 0);
  StartServer({"--faults"});
  // The release is announced before the app starts, because the app asks for it during start-up. A
  // fatal failure inside the helper would only leave the helper; the macro ends the test too.
  ASSERT_NO_FATAL_FAILURE(
      AnnounceRelease("http://127.0.0.1:" + std::to_string(packages.Port()) + "/files/apk/velmora-9.0.0.apk"));
  StartApp();
  ExpectOk(app->WaitFor("UpdateDialogForm/UpdateAppBtn", true, 20));
  EXPECT_TRUE(app->Active("UpdateDialogForm/ContinueBtn")) << "0.10.0 is below the running version";

  // In Spanish; what the HTTP stack said goes to the log.
  const char* errors[] = {
      "Error de comunicación con el servidor (código 301).",
      "El servidor no encuentra lo que se ha pedido.",
      "El servidor ha cerrado la conexión.",
  };
  for (const char* error : errors) {
    SCOPED_TRACE(error);
    ExpectOk(app->Tap("UpdateDialogForm/UpdateAppBtn"));
    // The box may still show the previous failure, so the wait is for this turn's own text; the
    // three texts differ.
    ExpectOk(app->WaitForText("UpdateDialogForm/ErrorValue", error));
    ExpectOk(app->WaitFor("UpdateDialogForm/ErrorBox", true));
    ExpectOk(app->WaitFor("UpdateDialogForm/UpdateAppBtn", true));
    // An optional update stays optional after a failed download.
    EXPECT_TRUE(app->Active("UpdateDialogForm/ContinueBtn"));
    EXPECT_EQ(app->Text("UpdateDialogForm/Filename"), "velmora-9.0.0.apk");
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(UpdatesFolder().empty()) << UpdatesFolder().front();
  }
  // Three taps, three requests: a silent retry would raise the count and also shift the answers
  // against the expected errors.
  EXPECT_EQ(packages.Served(), 3);

  ExpectOk(app->Tap("UpdateDialogForm/ContinueBtn"));
  ExpectOk(app->WaitFor("LoginForm", true));
  EXPECT_EQ(QuitApp(), 0);
  const std::string log = AppLog();
  EXPECT_EQ(log.find("descargado, abriendo"), std::string::npos) << log;
  EXPECT_EQ(log.find("LaunchApkInstaller"), std::string::npos) << log;
  EXPECT_NE(log.find("APK Download Error: HTTP/1.1 404 Not Found"), std::string::npos) << log;
  EXPECT_NE(log.find("APK Download Error: Redirección rechazada"), std::string::npos) << log;
  EXPECT_NE(log.find("APK Download Error: La descarga se ha interrumpido"), std::string::npos) << log;
}

}  // namespace
}  // namespace Velmora::E2e
