/*
 * Drives QtHttpClient over loopback sockets, with TestServer or a bare QTcpServer as the peer.
 * Start sends a request and records its completion in a shared Outcome; Run does the same and then
 * turns the event loop until that completion has come. Some server replies stop halfway until
 * Release is called, which lets a test look at a transfer in mid-flight. Tests that need other
 * limits or another version build a client of their own, sharing the fixture's log. The last tests
 * cover the body reader, which may run on a worker thread.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkReply>
#include <QSysInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QTemporaryDir>
#include <QThreadPool>
#include <atomic>
#include <thread>
#include <gtest/gtest.h>

#include "TestServer.h"
#include "TestSupport.h"
#include "platform/HttpFailureText.h"
#include "platform/fakes/CapturingLog.h"
#include "qt/platform/QtHttpClient.h"
#include "qt/platform/QtHttpTransfer.h"

namespace Velmora::QtPlatformTests {
namespace {

using Fakes::CapturingLog;
using Platform::HttpRequest;
using Platform::HttpResponse;
using QtPlatform::QtHttpClient;
using QtPlatform::QtHttpOptions;
using QtPlatform::QtHttpTransfer;

// The count tells a completion that never came from one that came twice. Held by shared pointer,
// so a completion that arrives after the test has stopped waiting still writes to live memory.
struct Outcome {
  int calls = 0;
  HttpResponse response;
};

HttpRequest Request(std::string method, std::string url, std::string body = {}) {
  HttpRequest request;
  request.method = std::move(method);
  request.url = std::move(url);
  request.body = std::move(body);
  return request;
}

// A port nothing listens on.
int ClosedPort() {
  // Port 0 lets the system pick a free port, which is given back on close. Nothing reserves it
  // afterwards, so callers should use the number straight away.
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const int port = probe.serverPort();
  probe.close();
  return port;
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.IsValid());
    ASSERT_TRUE(dir.isValid());
  }

  // The completion holds its own reference to the outcome. When the caller passes no transfer
  // pointer, the handle is dropped on return, so those requests also rely on the client keeping
  // the transfer going by itself.
  std::shared_ptr<Outcome> Start(QtHttpClient& http, const HttpRequest& request,
                                 std::shared_ptr<Platform::HttpTransfer>* transfer = nullptr) {
    auto outcome = std::make_shared<Outcome>();
    auto sent = http.Send(request, [outcome](const HttpResponse& response) {
      ++outcome->calls;
      outcome->response = response;
    });
    if (transfer != nullptr) *transfer = sent;
    return outcome;
  }

  HttpResponse Run(const HttpRequest& request) { return Run(client, request); }

  // A timeout is recorded with EXPECT because a fatal assertion cannot be used in a function that
  // returns a value. The caller then goes on with a default response, so the first failure
  // reported is the one to look at.
  HttpResponse Run(QtHttpClient& http, const HttpRequest& request) {
    auto outcome = Start(http, request);
    EXPECT_TRUE(WaitUntil([&] { return outcome->calls > 0; })) << request.url;
    return outcome->response;
  }

  QString Target(const char* name) const { return dir.filePath(name); }
  // Hidden entries are included so that a partial file left under a dotted name would be noticed
  // too.
  QStringList DirectoryEntries() const { return QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden); }

  // The log and the server come before the client, so they are destroyed after it.
  CapturingLog log;
  TestServer server;
  QtHttpClient client{log};
  QTemporaryDir dir;
};

// Sends one request before the header is set, five of different kinds with it, one that opts out
// and one after clearing, and compares what the server received.
TEST_F(HttpClientTest, DefaultHeaderGoesWithEveryRequestOnceSet) {
  Run(Request("GET", server.Url("/echo")));
  EXPECT_FALSE(server.Last().HasHeader("authorization"));
  EXPECT_EQ(client.DefaultHeader("Authorization"), "");

  client.SetDefaultHeader("Authorization", "tok-123");
  EXPECT_EQ(client.DefaultHeader("Authorization"), "tok-123");
  HttpRequest withOwn = Request("POST", server.Url("/echo"), R"({"a":1})");
  withOwn.headers["X-Extra"] = "yes";
  Run(withOwn);
  EXPECT_EQ(server.Last().Header("x-extra"), "yes");
  Run(Request("PATCH", server.Url("/echo"), "{}"));
  Run(Request("DELETE", server.Url("/echo")));
  HttpRequest upload = Request("POST", server.Url("/upload"));
  upload.file = Platform::MultipartFile{"attachmentFile", "a.jpg", "xyz"};
  Run(upload);
  HttpRequest download = Request("GET", server.Url("/download/1000"));
  download.targetPath = Target("file.bin").toStdString();
  // Released before Run, because Run does not return until the download is over and nothing could
  // release it in the meantime.
  server.Release();  // no hold halfway
  Run(download);

  const auto seen = server.Seen();
  ASSERT_EQ(seen.size(), 6u);
  // Starts at 1 because request 0 went out before the header was set. The other five are the POST,
  // PATCH, DELETE, upload and download.
  for (std::size_t i = 1; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].Header("authorization"), "tok-123") << seen[i].method << " " << seen[i].path;
  }

  // A plain web request (update package, photo) leaves the session token home.
  HttpRequest plain = Request("GET", server.Url("/echo"));
  plain.applyDefaultHeaders = false;
  Run(plain);
  EXPECT_FALSE(server.Last().HasHeader("authorization"));

  // An empty value takes the header off altogether: the server must see no such header, not one
  // with an empty value.
  client.SetDefaultHeader("Authorization", "");
  Run(Request("GET", server.Url("/echo")));
  EXPECT_FALSE(server.Last().HasHeader("authorization"));
}

TEST_F(HttpClientTest, EachMethodSendsItsJsonBody) {
  // The accents and the euro sign take several bytes each in UTF-8, so a conversion on the way out
  // would show up when the bodies are compared.
  const std::string json = R"({"payload":"Peñón 12,50 €"})";
  struct Case {
    const char* method;
    std::string body;
  };
  const Case cases[] = {{"GET", ""}, {"POST", json}, {"POST", ""}, {"PATCH", json}, {"DELETE", ""}, {"DELETE", json}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " body " + c.body);
    const HttpResponse response = Run(Request(c.method, server.Url("/echo"), c.body));
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.body, "ok");
    const SeenRequest seen = server.Last();
    EXPECT_EQ(seen.method, c.method);
    EXPECT_EQ(seen.body, c.body);
    // The content type follows the body, not the method: a POST without a body carries none, and a
    // DELETE with one does.
    if (c.body.empty()) {
      EXPECT_FALSE(seen.HasHeader("content-type"));
    } else {
      EXPECT_EQ(seen.Header("content-type"), "application/json");
    }
  }
}

TEST_F(HttpClientTest, EveryRequestSaysWhoAsksAndInWhichLanguage) {
  QtHttpOptions options;
  options.appVersion = "3.1.4";
  QtHttpClient named(log, options);
  // The fixture's client was given no options, so it shows the built-in version, while the client
  // above must show the 3.1.4 it was given.
  EXPECT_EQ(client.UserAgent(), "Velmora/" VELMORA_VERSION_TEXT " (" + QSysInfo::productType().toStdString() + " " +
                                    QSysInfo::productVersion().toStdString() + "; Qt " + qVersion() + ")");
  named.SetDefaultHeader("Authorization", "tok-123");

  // A list request, an upload, and a download that leaves the token home.
  Run(named, Request("GET", server.Url("/echo")));
  HttpRequest upload = Request("POST", server.Url("/upload"));
  upload.file = Platform::MultipartFile{"attachmentFile", "a.jpg", "xyz"};
  Run(named, upload);
  HttpRequest download = Request("GET", server.Url("/download/1000"));
  download.targetPath = Target("file.bin").toStdString();
  // Turning off the default headers must drop only the token. The loop below still expects the
  // user agent and the language on this request.
  download.applyDefaultHeaders = false;
  server.Release();  // no hold halfway
  Run(named, download);

  const auto seen = server.Seen();
  ASSERT_EQ(seen.size(), 3u);
  for (const SeenRequest& request : seen) {
    EXPECT_EQ(request.Header("user-agent"), "Velmora/3.1.4 (" + QSysInfo::productType().toStdString() + " " +
                                                QSysInfo::productVersion().toStdString() + "; Qt " + qVersion() + ")")
        << request.path;
    EXPECT_EQ(request.Header("accept-language"), "es-ES, es;q=0.9") << request.path;
    // Qt's own, which it decodes.
    EXPECT_NE(request.Header("accept-encoding").find("gzip"), std::string::npos) << request.path;
  }
  // Requests are kept in order of arrival, so index 2 is the download.
  EXPECT_FALSE(seen[2].HasHeader("authorization"));
}

TEST_F(HttpClientTest, MultipartUploadCarriesOneBinaryFilePart) {
  // Content chosen to upset a careless encoder: a zero byte, which the explicit length carries the
  // string past, and a line break followed by two dashes, which looks like the start of a
  // multipart boundary.
  const std::string bytes("\xFF\xD8\xFF\x00 photo \r\n--x\x01", 16);
  HttpRequest request = Request("POST", server.Url("/upload"));
  request.file = Platform::MultipartFile{"attachmentFile", "photo_20240312_071502.jpg", bytes};

  const HttpResponse response = Run(request);

  EXPECT_EQ(response.statusCode, 201);
  EXPECT_EQ(response.reasonPhrase, "Created");
  EXPECT_EQ(response.body, R"({"success":true})");
  const SeenRequest seen = server.Last();
  // rfind with position 0 matches only at the start, so this is a prefix test. The boundary that
  // follows is left open.
  EXPECT_EQ(seen.Header("content-type").rfind("multipart/form-data; boundary=", 0), 0u) << seen.Header("content-type");
  ASSERT_EQ(seen.files.size(), 1u);
  EXPECT_EQ(seen.files[0].field, "attachmentFile");
  EXPECT_EQ(seen.files[0].fileName, "photo_20240312_071502.jpg");
  EXPECT_EQ(seen.files[0].contentType, "application/octet-stream");
  EXPECT_EQ(seen.files[0].content, bytes);
}

TEST_F(HttpClientTest, DownloadStreamsIntoTheFileWithProgress) {
  struct Case {
    const char* path;
    bool lengthKnown;
  };
  const Case cases[] = {{"/download/400000", true}, {"/download-chunked/400000", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const QString target = Target("package.apk");
    // Both cases use the same target. Without this, the file of the first would still be there
    // when the second checks that nothing is in place yet.
    QFile::remove(target);
    HttpRequest request = Request("GET", server.Url(c.path));
    request.targetPath = target.toStdString();
    std::shared_ptr<Platform::HttpTransfer> transfer;
    auto outcome = Start(client, request, &transfer);

    // The server holds the second half: the progress shows the first while
    // the file is not yet in place.
    if (c.lengthKnown) {
      // Half of 400000 bytes gives a progress of about 0.5, hence the window from 0.2 to 0.6.
      // Testing IsDone as well ends the wait at once if the transfer finishes too early, and the
      // next line then reports it.
      ASSERT_TRUE(WaitUntil([&] { return transfer->Progress() > 0.2f || transfer->IsDone(); }));
      EXPECT_FALSE(transfer->IsDone());
      EXPECT_LE(transfer->Progress(), 0.6f);
    } else {
      // A chunked reply announces no length, so there is no fraction to compute and progress stays
      // at 0 until the end. With no condition to wait for, the events simply run for a while.
      RunEventsFor(100);
      EXPECT_FALSE(transfer->IsDone());
      EXPECT_EQ(transfer->Progress(), 0.0f);
    }
    EXPECT_FALSE(QFileInfo::exists(target));
    server.Release();

    ASSERT_TRUE(WaitUntil([&] { return outcome->calls > 0; }));
    EXPECT_TRUE(transfer->IsDone());
    EXPECT_EQ(transfer->Progress(), 1.0f);
    EXPECT_EQ(outcome->response.statusCode, 200);
    // The bytes went to the file, so the response must not carry a second copy in memory.
    EXPECT_TRUE(outcome->response.body.empty());
    EXPECT_EQ(transfer->Response().statusCode, 200);
    EXPECT_EQ(ReadFile(target), TestServer::Payload(400000));
    // The finished file must be the only entry: a temporary file left beside it would fail here.
    EXPECT_EQ(DirectoryEntries(), QStringList{"package.apk"});
  }
}

// Only a 2xx answer whose body arrived whole becomes the file.
TEST_F(HttpClientTest, FailedDownloadLeavesNoFile) {
  using Platform::TransportFailure;
  struct Case {
    const char* path;
    int status;  // 0: transport failure
    const char* text;  // of a transport failure
    TransportFailure kind;
    int code;
  };
  // Three ways to fail: a body cut at 150000 of 300000 bytes, redirects to another scheme, and
  // answers outside 2xx. Only the redirects carry a Qt error number. The 304 is there because it
  // is no error status and yet brings no file.
  const Case cases[] = {
      {"/broken/300000", 0, "La descarga se ha interrumpido: se han recibido 150000 de 300000 bytes.",
       TransportFailure::ConnectionClosed, 0},
      // Qt refuses this one itself, with its own number.
      {"/redirect-file", 0, "Redirección rechazada: el servidor cambia de protocolo (http a file)",
       TransportFailure::Other, QNetworkReply::ProtocolUnknownError},
      {"/redirect-https", 0, "Redirección rechazada: el servidor cambia de protocolo (http a https)",
       TransportFailure::Other, QNetworkReply::InsecureRedirectError},
      {"/status/404", 404, "", TransportFailure::None, 0},
      {"/status/304", 304, "", TransportFailure::None, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    HttpRequest request = Request("GET", server.Url(c.path));
    request.targetPath = Target("package.apk").toStdString();
    const HttpResponse response = Run(request);
    EXPECT_EQ(response.statusCode, c.status);
    EXPECT_EQ(response.IsTransportFailure(), c.status == 0);
    EXPECT_EQ(response.transportError, c.text);
    EXPECT_EQ(response.failure, c.kind);
    EXPECT_EQ(response.failureCode, c.code);
    EXPECT_FALSE(response.IsSuccess());
    // All cases share one directory, so a file left by one would also fail those after it.
    EXPECT_TRUE(DirectoryEntries().isEmpty()) << DirectoryEntries().join(", ").toStdString();
  }
}

// Cut only once the client holds the first half: the close then reaches the
// HTTP stack after it has read all that came, which it may take for the end.
TEST_F(HttpClientTest, ABodyShorterThanItsLengthIsATransportFailure) {
  // Runs the same cut with a target file and without one, since the received half must be
  // discarded in both: no file on disk, and no partial body in the response.
  for (const bool toFile : {true, false}) {
    SCOPED_TRACE(toFile ? "to a file" : "in memory");
    HttpRequest request = Request("GET", server.Url(toFile ? "/cut/300000?to=file" : "/cut/300000?to=memory"));
    if (toFile) request.targetPath = Target("package.apk").toStdString();
    std::shared_ptr<Platform::HttpTransfer> transfer;
    auto outcome = Start(client, request, &transfer);
    // Progress of 0.5 means that 150000 of the 300000 bytes have reached the client. Releasing
    // earlier could let the close overtake data still unread, which is a different situation.
    ASSERT_TRUE(WaitUntil([&] { return transfer->Progress() >= 0.5f; }));
    server.Release();
    ASSERT_TRUE(WaitUntil([&] { return outcome->calls > 0; }));
    EXPECT_TRUE(outcome->response.IsTransportFailure()) << outcome->response.statusCode;
    EXPECT_EQ(outcome->response.failure, Platform::TransportFailure::ConnectionClosed)
        << outcome->response.transportError;
    EXPECT_TRUE(outcome->response.body.empty());
    EXPECT_TRUE(DirectoryEntries().isEmpty()) << DirectoryEntries().join(", ").toStdString();
  }
}

// The status line goes to the log; the driver reads what the status means.
TEST_F(HttpClientTest, ErrorRepliesKeepStatusLineAndBody) {
  struct Case {
    int status;
    const char* line;
  };
  const Case cases[] = {{401, "HTTP/1.1 401 Unauthorized"},
                        {403, "HTTP/1.1 403 Forbidden"},
                        {404, "HTTP/1.1 404 Not Found"},
                        {409, "HTTP/1.1 409 Conflict"},
                        {500, "HTTP/1.1 500 Internal Server Error"}};
  // An HTTP error is kept apart from a transport failure: the response has its status and body,
  // the log gets the status line, and ErrorText gives the text that belongs to the status.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    const HttpResponse response = Run(Request("GET", server.Url("/status/" + std::to_string(c.status))));
    EXPECT_FALSE(response.IsTransportFailure()) << response.transportError;
    EXPECT_TRUE(response.IsRequestError());
    EXPECT_EQ(response.StatusLine(), c.line);
    EXPECT_EQ(response.LogText(), c.line);
    EXPECT_EQ(response.ErrorText(), Platform::HttpStatusText(c.status));
    EXPECT_EQ(response.body, R"({"statusCode":)" + std::to_string(c.status) +
                                 R"(,"success":false,"messages":["Invalid accesstoken"]})");
  }
}

TEST_F(HttpClientTest, TransportFailureCarriesTheClientTextAndNoBody) {
  const std::string url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/echo";
  const HttpResponse response = Run(Request("POST", url, "{}"));
  EXPECT_EQ(response.statusCode, 0);
  EXPECT_TRUE(response.IsTransportFailure());
  EXPECT_FALSE(response.transportError.empty());
  EXPECT_TRUE(response.body.empty());
  EXPECT_EQ(response.failure, Platform::TransportFailure::ConnectionRefused);
  // Qt's text goes to the log; the driver reads the kind's own.
  EXPECT_EQ(response.LogText(), response.transportError);
  EXPECT_EQ(response.ErrorText(), "El servidor no acepta la conexión.");
  // The warning holds the method, the address and Qt's own text, so the log still tells the detail
  // that the driver's message leaves out.
  EXPECT_TRUE(log.Has(CapturingLog::Level::Warning, "POST " + url + " -> " + response.transportError)) << log.All();
}

TEST_F(HttpClientTest, QtsFailuresBelowHttpHaveTheirKinds) {
  using Platform::TransportFailure;
  // Calls the mapping directly, since failures such as a TLS handshake or a missing host are hard
  // to provoke on loopback. A refusal by a proxy counts as Other, not as ConnectionRefused,
  // because it was not the server that refused.
  struct Case {
    QNetworkReply::NetworkError error;
    TransportFailure kind;
  } cases[] = {
      {QNetworkReply::ConnectionRefusedError, TransportFailure::ConnectionRefused},
      {QNetworkReply::RemoteHostClosedError, TransportFailure::ConnectionClosed},
      {QNetworkReply::HostNotFoundError, TransportFailure::HostNotFound},
      {QNetworkReply::TimeoutError, TransportFailure::Timeout},
      {QNetworkReply::SslHandshakeFailedError, TransportFailure::Tls},
      {QNetworkReply::TemporaryNetworkFailureError, TransportFailure::Other},
      {QNetworkReply::ProxyConnectionRefusedError, TransportFailure::Other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(QtHttpTransfer::KindOf(c.error), c.kind);
  }
}

TEST_F(HttpClientTest, CompletionNeverRunsInsideSend) {
  HttpRequest unwritable = Request("GET", server.Url("/download/10"));
  unwritable.targetPath = "/nonexistent-velmora-dir/file.bin";
  // The order matters: the first request must succeed and the others must fail, as the last check
  // tells them apart by index alone. The failures cover a closed port, an unsupported scheme, a
  // malformed address and a target that cannot be opened.
  const HttpRequest requests[] = {
      Request("GET", server.Url("/echo")),
      Request("GET", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/echo"),
      Request("GET", "ftp://127.0.0.1/file"),
      Request("GET", "not an address"),
      unwritable,
  };
  std::vector<std::shared_ptr<Outcome>> outcomes;
  std::vector<std::shared_ptr<Platform::HttpTransfer>> transfers;
  for (const HttpRequest& request : requests) {
    std::shared_ptr<Platform::HttpTransfer> transfer;
    outcomes.push_back(Start(client, request, &transfer));
    // No events have run since Send, so a completion seen here could only have been called from
    // inside it. That must hold even for requests that can be rejected on the spot, so that
    // callers can finish storing the transfer first.
    EXPECT_EQ(outcomes.back()->calls, 0) << request.url;
    EXPECT_FALSE(transfer->IsDone()) << request.url;
    transfers.push_back(transfer);
  }
  ASSERT_TRUE(WaitUntil([&] {
    return std::all_of(outcomes.begin(), outcomes.end(), [](const auto& o) { return o->calls > 0; });
  }));
  // Gives a second, unwanted completion time to arrive before the calls are counted.
  RunEventsFor(50);
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    EXPECT_EQ(outcomes[i]->calls, 1) << requests[i].url;
    EXPECT_TRUE(transfers[i]->IsDone());
    EXPECT_EQ(transfers[i]->Response().IsTransportFailure(), i != 0) << requests[i].url;
  }
}

TEST_F(HttpClientTest, CompletionRunsEvenWhenNobodyKeepsTheTransfer) {
  int calls = 0;
  // The returned handle is thrown away at once, so the transfer has to stay alive without its
  // caller until the completion has run.
  client.Send(Request("GET", server.Url("/echo")), [&](const HttpResponse& response) {
    ++calls;
    EXPECT_EQ(response.statusCode, 200);
  });
  EXPECT_TRUE(WaitUntil([&] { return calls == 1; }));
}

TEST_F(HttpClientTest, SilentServerEndsAtTheConnectionLimit) {
  QTcpServer silent;  // accepts connections and never answers
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
  // The inactivity limit is set far above the connection limit, so that it is not the one to
  // strike first. The system completes the TCP connection for a listening socket, so what is
  // missing here is the answer, not the connection.
  QtHttpOptions options;
  options.inactivityTimeoutMs = 10000;
  options.connectTimeoutMs = 300;
  QtHttpClient http(log, options);
  QElapsedTimer clock;
  clock.start();
  const HttpResponse response = Run(http, Request("GET", "http://127.0.0.1:" + std::to_string(silent.serverPort()) + "/x"));
  EXPECT_EQ(response.transportError, QtHttpTransfer::NoAnswerText());
  EXPECT_EQ(response.failure, Platform::TransportFailure::Timeout);
  EXPECT_EQ(response.statusCode, 0);
  // Checks that the request was not given up at once. The 50 ms below the limit of 300 allow for a
  // timer that fires slightly early.
  EXPECT_GE(clock.elapsed(), 250);
}

TEST_F(HttpClientTest, ServerThatStopsMidReplyEndsAtTheInactivityLimit) {
  // The limits are the other way round from the test above: 300 ms without traffic must end a
  // reply that has begun, long before the connection limit.
  QtHttpOptions options;
  options.inactivityTimeoutMs = 300;
  options.connectTimeoutMs = 10000;
  QtHttpClient http(log, options);
  HttpRequest request = Request("GET", server.Url("/stall"));
  request.targetPath = Target("stalled.bin").toStdString();
  const HttpResponse response = Run(http, request);
  EXPECT_EQ(response.transportError, QtHttpTransfer::NoAnswerText());
  EXPECT_EQ(response.statusCode, 0);
  // What came before the stall must not stay on disk, under the target's name or any other.
  EXPECT_TRUE(DirectoryEntries().isEmpty());
}

// A login whose server takes the body and never answers must not wait for
// the inactivity limit: the body's progress no longer counts once it is sent.
TEST_F(HttpClientTest, APostWhoseAnswerNeverBeginsEndsAtTheAnswerLimit) {
  QTcpServer silent;  // takes the request and never answers
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
  // The other two limits are a minute away, which leaves the answer limit of 300 ms to end the
  // request.
  QtHttpOptions options;
  options.connectTimeoutMs = 60000;
  options.inactivityTimeoutMs = 60000;
  options.answerTimeoutMs = 300;
  QtHttpClient http(log, options);
  const std::string url = "http://127.0.0.1:" + std::to_string(silent.serverPort()) + "/api/v1/sessions";
  QElapsedTimer clock;
  clock.start();
  const HttpResponse response = Run(http, Request("POST", url, R"({"email":"a@b.es","password":"x"})"));
  EXPECT_EQ(response.transportError, QtHttpTransfer::NoAnswerText());
  EXPECT_EQ(response.failure, Platform::TransportFailure::Timeout);
  EXPECT_EQ(response.statusCode, 0);
  EXPECT_GE(clock.elapsed(), 250);
}

// A body that takes longer to go out than the answer limit allows for the
// answer: only the inactivity limit applies while it goes out.
TEST_F(HttpClientTest, ABodyStillGoingOutIsNotCutByTheAnswerLimit) {
  constexpr qint64 kBodySize = 2 * 1024 * 1024;
  constexpr qint64 kChunk = 256 * 1024;
  QtHttpOptions options;
  options.connectTimeoutMs = 10000;
  options.inactivityTimeoutMs = 10000;
  options.answerTimeoutMs = 200;
  QTcpServer peerServer;
  ASSERT_TRUE(peerServer.listen(QHostAddress::LocalHost, 0));
  // Set when the connection comes in. The socket belongs to peerServer, which deletes it, so
  // nothing here does.
  QTcpSocket* peer = nullptr;
  qint64 read = 0;
  // Stays at -1 until the blank line after the headers is found. With 200 bytes of headers, blank
  // line included, it becomes 200 + 2097152 = 2097352.
  qint64 expected = -1;  // headers and body, once the headers are in
  std::string headers;
  // Reading on a timer instead of on arrival is what makes this peer slow.
  QTimer reader;
  QObject::connect(&peerServer, &QTcpServer::newConnection, [&] {
    peer = peerServer.nextPendingConnection();
    // Qt stops taking data from the system once this much is waiting unread. The system's buffers
    // then fill up, and TCP holds the sender back.
    peer->setReadBufferSize(kChunk);
    reader.start(10);
  });
  QObject::connect(&reader, &QTimer::timeout, [&] {
    if (peer == nullptr) return;
    const QByteArray data = peer->read(kChunk);
    if (expected < 0) {
      headers.append(data.constData(), static_cast<std::size_t>(data.size()));
      // The first chunks may already contain part of the body. That does no harm: the search finds
      // the first blank line, and the count below takes in header and body bytes alike.
      const auto end = headers.find("\r\n\r\n");
      if (end != std::string::npos) expected = static_cast<qint64>(end + 4) + kBodySize;
    }
    read += data.size();
    if (expected >= 0 && read >= expected) {
      // Stopped before answering, so that a later tick cannot write the reply a second time.
      reader.stop();
      peer->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    }
  });

  QtHttpClient http(log, options);
  const std::string url = "http://127.0.0.1:" + std::to_string(peerServer.serverPort()) + "/upload";
  QElapsedTimer clock;
  clock.start();
  auto outcome = Start(http, Request("POST", url, std::string(static_cast<std::size_t>(kBodySize), 'x')));
  // Waits up to 30 seconds, as this transfer is slow on purpose.
  ASSERT_TRUE(WaitUntil([&] { return outcome->calls > 0; }, 30000));
  EXPECT_EQ(outcome->response.transportError, "");
  EXPECT_EQ(outcome->response.statusCode, 200);
  EXPECT_EQ(outcome->response.body, "ok");
  // The body took longer than the answer limit, or this proves nothing.
  EXPECT_GT(clock.elapsed(), 2 * options.answerTimeoutMs);
}

TEST_F(HttpClientTest, AbortEndsTheTransferOnce) {
  HttpRequest request = Request("GET", server.Url("/stall"));
  request.targetPath = Target("aborted.bin").toStdString();
  std::shared_ptr<Platform::HttpTransfer> transfer;
  auto outcome = Start(client, request, &transfer);
  // Waits until the request has reached the server, so that Abort hits a transfer under way and
  // not one that has yet to start.
  ASSERT_TRUE(WaitUntil([&] { return !server.Seen().empty(); }));
  transfer->Abort();
  // Abort follows the same rule as Send: the completion comes later, from the event loop, and
  // never inside the call.
  EXPECT_EQ(outcome->calls, 0);
  ASSERT_TRUE(WaitUntil([&] { return outcome->calls > 0; }));
  // The aborted connection may still report its own end; these 50 ms would let that show up as a
  // second completion.
  RunEventsFor(50);
  EXPECT_EQ(outcome->calls, 1);
  EXPECT_TRUE(transfer->IsDone());
  EXPECT_TRUE(outcome->response.IsTransportFailure());
  EXPECT_TRUE(DirectoryEntries().isEmpty());
}

TEST_F(HttpClientTest, LogsOneLinePerRequestWithoutHeadersOrBodies) {
  client.SetDefaultHeader("Authorization", "secret-token-value");
  Run(Request("POST", server.Url("/echo"), R"({"password":"secret-password"})"));
  Run(Request("GET", server.Url("/status/401")));
  HttpRequest quiet = Request("GET", server.Url("/echo?quiet=1"));
  // Opts out of logging, which is why three requests leave only two lines.
  quiet.logRequest = false;
  Run(quiet);

  EXPECT_EQ(log.Lines().size(), 2u) << log.All();
  EXPECT_TRUE(log.Has(CapturingLog::Level::Info, "POST " + server.Url("/echo") + " -> 200")) << log.All();
  EXPECT_TRUE(log.Has(CapturingLog::Level::Warning, "GET " + server.Url("/status/401") + " -> 401")) << log.All();
  // The token and the password both contain "secret", so one search covers headers and bodies.
  EXPECT_FALSE(log.Contains("secret")) << log.All();
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyWithinTheScheme) {
  const HttpResponse same = Run(Request("GET", server.Url("/redirect-same")));
  EXPECT_EQ(same.statusCode, 200);
  EXPECT_EQ(same.body, "ok");
  // The last request seen is the redirect's target, which proves that a second request was really
  // made.
  EXPECT_EQ(server.Last().path, "/echo");

  const HttpResponse other = Run(Request("GET", server.Url("/redirect-https")));
  EXPECT_TRUE(other.IsTransportFailure());
  // The last request is still the redirect itself, so nothing further was sent to this server.
  EXPECT_EQ(server.Last().path, "/redirect-https");

  // Qt refuses this one itself; it is a failure all the same, not a 302.
  const HttpResponse file = Run(Request("GET", server.Url("/redirect-file")));
  EXPECT_EQ(file.transportError, "Redirección rechazada: el servidor cambia de protocolo (http a file)");
  EXPECT_EQ(file.body, "");
}

}  // namespace
}  // namespace Velmora::QtPlatformTests

namespace Velmora::QtPlatformTests {
namespace {

// What a body reader saw, as its result.
struct ReaderSaw {
  std::thread::id thread;
  std::size_t bytes = 0;
};

// Builds a reader that counts its runs and returns the thread and the size it saw. The counter is
// atomic because the reader may run on a worker, and shared so that it lives as long as any copy
// of the reader. The shared_ptr<void> still destroys the result as a ReaderSaw.
Platform::BodyReader RecordingReader(std::shared_ptr<std::atomic<int>> runs) {
  return [runs](const std::string& body) -> std::shared_ptr<void> {
    ++*runs;
    return std::make_shared<ReaderSaw>(ReaderSaw{std::this_thread::get_id(), body.size()});
  };
}

TEST_F(HttpClientTest, ABigBodyIsReadOnAWorkerAndTheCompletionStillRunsHereOnce) {
  const auto here = std::this_thread::get_id();
  // One size meant to fall below the worker threshold and one at four times it, so both paths must
  // give the completion the same things: one read, the result and the whole body.
  for (const std::size_t bytes : {std::size_t{1000}, QtHttpTransfer::kWorkerBodyBytes * 4}) {
    SCOPED_TRACE(bytes);
    auto runs = std::make_shared<std::atomic<int>>(0);
    HttpRequest request = Request("GET", server.Url("/download/" + std::to_string(bytes)));
    request.readBody = RecordingReader(runs);
    std::thread::id completedOn;
    auto outcome = std::make_shared<Outcome>();
    // Records the thread of the completion, which must be the test's own even when the body was
    // read on another.
    client.Send(request, [&, outcome](const HttpResponse& response) {
      completedOn = std::this_thread::get_id();
      ++outcome->calls;
      outcome->response = response;
    });
    EXPECT_EQ(outcome->calls, 0);
    server.Release();
    ASSERT_TRUE(WaitUntil([&] { return outcome->calls > 0; }));
    RunEventsFor(50);
    EXPECT_EQ(outcome->calls, 1);
    EXPECT_EQ(*runs, 1);
    EXPECT_EQ(completedOn, here);
    // The cast is valid only because RecordingReader stores a ReaderSaw. The type is lost in the
    // response, so reader and completion have to agree on it.
    const auto* saw = static_cast<const ReaderSaw*>(outcome->response.read.get());
    ASSERT_NE(saw, nullptr);
    EXPECT_EQ(saw->bytes, bytes);
    EXPECT_EQ(outcome->response.body.size(), bytes);  // still there for the completion
    // Compares two yes-or-no answers: a body below the threshold must be read on this thread, and
    // one at or above it must not.
    EXPECT_EQ(saw->thread == here, bytes < QtHttpTransfer::kWorkerBodyBytes);
  }
}

TEST_F(HttpClientTest, ErrorRepliesFileTargetsAndTransportFailuresAreNotRead) {
  // One counter for all three requests, so a single check at the end shows that no reader ran.
  auto runs = std::make_shared<std::atomic<int>>(0);
  HttpRequest refused = Request("GET", server.Url("/status/500"));
  HttpRequest download = Request("GET", server.Url("/download/1000"));
  download.targetPath = Target("file.bin").toStdString();
  HttpRequest unreachable = Request("GET", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/echo");
  // Pointers, so that the reader is set on the requests themselves and not on copies.
  for (HttpRequest* request : {&refused, &download, &unreachable}) {
    request->readBody = RecordingReader(runs);
    auto outcome = Start(client, *request);
    server.Release();
    ASSERT_TRUE(WaitUntil([&] { return outcome->calls > 0; })) << request->url;
    // Without a read the result stays null, so a completion must test it before using it.
    EXPECT_EQ(outcome->response.read, nullptr) << request->url;
  }
  EXPECT_EQ(*runs, 0);
}

// A transfer dropped while its body is read completes never, and nothing
// of it is touched afterwards.
TEST_F(HttpClientTest, AClientGoneWhileABodyIsReadRunsNoCompletion) {
  int calls = 0;
  // Both flags are atomic because the test and the worker thread share them: one reports that the
  // read has begun, the other lets it end.
  std::atomic<bool> reading{false};
  std::atomic<bool> finish{false};
  {
    QtHttpClient shortLived{log};
    // Twice the threshold, so that the read goes to a worker. On this thread the reader's loop
    // would block the test for good.
    HttpRequest request = Request("GET", server.Url("/download/" + std::to_string(QtHttpTransfer::kWorkerBodyBytes * 2)));
    request.readBody = [&](const std::string&) -> std::shared_ptr<void> {
      reading = true;
      while (!finish) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return nullptr;
    };
    shortLived.Send(request, [&](const HttpResponse&) { ++calls; });
    server.Release();
    // The block may only end once the reader is running; otherwise the client would go before the
    // case under test has begun.
    ASSERT_TRUE(WaitUntil([&] { return reading.load(); }));
  }
  // Set after the client is destroyed, so the reader is still busy at that moment. A destructor
  // that waited for the reader would hang here.
  finish = true;
  // The reader refers to local variables of this test, so it has to return before they go. Only
  // then do the events run, so that a completion queued by the worker would be delivered and
  // counted.
  QThreadPool::globalInstance()->waitForDone();
  RunEventsFor(50);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace Velmora::QtPlatformTests
