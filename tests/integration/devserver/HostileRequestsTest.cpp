/*
 * Writes HTTP requests by hand on raw connections, to send what the ordinary client would not:
 * unfinished headers, control characters, missing lengths, oversized chunked bodies. Ask gives a
 * request its own connection; tests that call Connect keep one open to see whether the server is
 * still in step after a refusal. Tokens still come from Login, through the normal client. Refusals
 * are judged by their status and mostly by the JSON envelope as well.
 */
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "DemoServerTest.h"
#include "RawConnection.h"

namespace {

class HostileRequestsTest : public DemoServerTest {
 protected:
  std::unique_ptr<RawConnection> Connect() {
    auto connection = std::make_unique<RawConnection>(server->Port());
    EXPECT_TRUE(connection->IsOpen());
    return connection;
  }

  // One request on a connection of its own.
  RawConnection::Answer Ask(const std::string& request) {
    // A connection per request keeps leftovers of a refused one from disturbing the next.
    auto connection = Connect();
    EXPECT_TRUE(connection->Send(request));
    return connection->Read();
  }

  static Json Envelope(const RawConnection::Answer& answer) { return Json::parse(answer.body, nullptr, false); }

  // Encodes a body for "Transfer-Encoding: chunked", with sizes in hexadecimal: "abcdefghi" in
  // chunks of 7 becomes "7\r\nabcdefg\r\n2\r\nhi\r\n0\r\n\r\n". `chunk` must be above 0, or the
  // loop would not advance.
  static std::string Chunked(const std::string& body, std::size_t chunk) {
    std::string out;
    for (std::size_t at = 0; at < body.size(); at += chunk) {
      const std::string piece = body.substr(at, chunk);
      out += fmt::format("{:x}\r\n", piece.size()) + piece + "\r\n";
    }
    return out + "0\r\n\r\n";
  }
};

TEST_F(HostileRequestsTest, ConnectionsThatNeverFinishTheirRequestDoNotHoldARealOne) {
  // Holds the connections open until the test ends. Of the 40, the 20 even ones send half a
  // request and the 20 odd ones send nothing.
  std::vector<std::unique_ptr<RawConnection>> stalled;
  for (int i = 0; i < 40; ++i) {
    stalled.push_back(Connect());
    // Half a request: the headers never end.
    if (i % 2 == 0) {
      ASSERT_TRUE(stalled.back()->Send("GET /api/v1/application HTTP/1.1\r\nHost: x\r\n"));
    }
  }
  // Every worker they took would keep a real request waiting for seconds
  // (the client gives up after ten).
  const auto reply = api->Get(ApiClient::Api("application"));
  EXPECT_EQ(reply.status, 200);
  EXPECT_TRUE(reply.IsEnvelope());
  // The unfinished headers are given up on, not waited for forever.
  const auto refused = stalled[0]->Read();
  EXPECT_EQ(refused.status, 400) << refused.head;
}

TEST_F(HostileRequestsTest, HeadersWithControlCharactersAreRefused) {
  const auto token = Login(kDriver1).access;
  const std::string request = "GET /api/v1/vehicles HTTP/1.1\r\nHost: x\r\nAuthorization: ";
  // The same request with the plain token works, so the refusals below come from the added byte
  // alone.
  EXPECT_EQ(Ask(request + token + "\r\n\r\n").status, 200);
  // The length 5 is needed: built from the bare literal, the string would stop at its leading zero
  // byte and add nothing to the token.
  for (const std::string& value : {token + std::string("\0junk", 5), token + "\x01", "\x7f" + token}) {
    const auto answer = Ask(request + value + "\r\n\r\n");
    EXPECT_EQ(answer.status, 400) << answer.head;
    EXPECT_EQ(Envelope(answer)["messages"][0], "Cabecera no válida: contiene caracteres de control");
  }
  const auto inName = Ask("GET /api/v1/application HTTP/1.1\r\nHost: x\r\nX-Nom\x02: v\r\n\r\n");
  EXPECT_EQ(inName.status, 400);
}

TEST_F(HostileRequestsTest, ABodyWithoutALengthIsRefusedAtOnceAndTheConnectionGoesOn) {
  auto connection = Connect();
  // These requests carry neither Content-Length nor "Transfer-Encoding: chunked", so the server
  // cannot know whether a body follows. Sharing one connection shows that each refusal leaves it
  // usable.
  for (const char* request : {"POST /api/v1/sessions", "PATCH /api/v1/sessions/1", "POST /api/v1/activities"}) {
    ASSERT_TRUE(connection->Send(fmt::format("{} HTTP/1.1\r\nHost: x\r\n\r\n", request)));
    const auto answer = connection->Read();
    EXPECT_EQ(answer.status, 411) << request << "\n" << answer.head;
    EXPECT_EQ(Envelope(answer)["messages"][0], "Falta la longitud del cuerpo (Content-Length)");
  }
  // The next request on the same connection is answered as usual.
  ASSERT_TRUE(connection->Send("GET /api/v1/application HTTP/1.1\r\nHost: x\r\n\r\n"));
  EXPECT_EQ(connection->Read().status, 200);
  // A delete needs no body.
  const auto session = Login(kDriver1);
  const auto closed = Ask(fmt::format("DELETE /api/v1/sessions/{} HTTP/1.1\r\nHost: x\r\nAuthorization: {}\r\n\r\n",
                                      session.id, session.access));
  EXPECT_EQ(closed.status, 200) << closed.body;
}

TEST_F(HostileRequestsTest, ChunkedBodiesAreReadUpToTheLimitAndRefused413Beyond) {
  const auto token = Login(kDriver1).access;
  const std::string head = "POST /api/v1/activities HTTP/1.1\r\nHost: x\r\nAuthorization: " + token +
                           "\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n";
  auto connection = Connect();
  // Chunks of 7 bytes split member names and numbers, so the server has to join them before it
  // parses.
  ASSERT_TRUE(connection->Send(head + Chunked(NewActivity(kSale, 1, 18.5, 1, 1).dump(), 7)));
  const auto registered = connection->Read();
  EXPECT_EQ(registered.status, 201) << registered.body;

  // 21 x 1024 x 1024 is 22020096 characters, past the 20 MB that the refusal names. With the JSON
  // around them the body has 22020110 bytes: 21 chunks of 1 MiB and one of 14 bytes.
  const std::string huge = "{\"payload\":\"" + std::string(21u * 1024 * 1024, 'x') + "\"}";
  ASSERT_TRUE(connection->Send(head + Chunked(huge, 1024 * 1024)));
  // Thirty seconds leave time for the whole body to pass before the answer is read.
  const auto refused = connection->Read(std::chrono::seconds(30));
  EXPECT_EQ(refused.status, 413) << refused.head;
  EXPECT_EQ(Envelope(refused)["messages"][0], "La petición supera el tamaño máximo permitido (20 MB)");
  // The rest of the refused body was read, so the connection is still in step.
  ASSERT_TRUE(connection->Send("GET /api/v1/application HTTP/1.1\r\nHost: x\r\n\r\n"));
  EXPECT_EQ(connection->Read().status, 200);
}

TEST_F(HostileRequestsTest, AMethodThePathDoesNotTakeIs405WithTheAllowedOnes) {
  struct Case {
    const char* method;
    const char* path;
    const char* allow;
  };
  const Case cases[] = {
      {"PUT", "/api/v1/activities", "GET, HEAD, POST"},
      {"DELETE", "/api/v1/vehicles", "GET, HEAD"},
      {"GET", "/api/v1/sessions", "POST"},
      {"PATCH", "/api/v1/activities/5", "DELETE"},
      {"GET", "/api/v1/sessions/3", "DELETE, PATCH"},
      {"POST", "/files/attachments/1_foto.jpg", "GET, HEAD"},
      {"OPTIONS", "/api/v1/messages", "GET, HEAD, POST"},
  };
  for (const Case& c : cases) {
    // "Content-Length: 0" keeps POST, PUT and PATCH from being refused with 411 for a missing
    // length. No token is sent, so the 405 has to come ahead of a 401.
    const auto answer = Ask(fmt::format("{} {} HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n", c.method, c.path));
    EXPECT_EQ(answer.status, 405) << c.method << " " << c.path;
    // Compared as one string, so the order of the methods in "Allow" counts too.
    EXPECT_EQ(answer.Header("Allow"), c.allow) << c.method << " " << c.path;
    EXPECT_EQ(Envelope(answer)["statusCode"], 405) << answer.body;
  }
  // A path no route serves stays unknown, whatever the method.
  EXPECT_EQ(Ask("PUT /api/v1/nada HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n").status, 404);
  auto head = Connect();
  ASSERT_TRUE(head->Send("HEAD /api/v1/application HTTP/1.1\r\nHost: x\r\n\r\n"));
  // An answer to HEAD has no body even when it states a Content-Length, so it is read differently
  // from the others.
  EXPECT_EQ(head->Read(std::chrono::seconds(10), false).status, 200);
}

TEST_F(HostileRequestsTest, TooManyHeadersAre431) {
  // `headers` counts Host as well: request(100) is Host plus X-Cabecera-1 to X-Cabecera-99. The
  // limit lies between the two calls below, with 100 accepted and 101 refused.
  auto request = [](int headers) {
    std::string text = "GET /api/v1/application HTTP/1.1\r\nHost: x\r\n";
    for (int i = 1; i < headers; ++i) text += fmt::format("X-Cabecera-{}: v\r\n", i);
    return text + "\r\n";
  };
  EXPECT_EQ(Ask(request(100)).status, 200);
  const auto refused = Ask(request(101));
  EXPECT_EQ(refused.status, 431);
  EXPECT_EQ(Envelope(refused)["messages"][0], "La petición tiene demasiadas cabeceras");
}

}  // namespace
