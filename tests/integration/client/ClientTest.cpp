/*
 * Gives the client tests their servers, clients and log excerpts. Server() decides which server a
 * test talks to, and new clients, the control connection and the log marks all reach it through
 * Server() or Root(), so they follow a switch to the test's own server. LogMark() and LogSince()
 * work as a pair: take a mark, run client operations, then read the request lines logged in
 * between.
 */
#include "ClientTest.h"

#include "TestSupport.h"

namespace Velmora::ClientTests {

std::vector<std::string> ClientTest::ServerArgs(const std::vector<std::string>& extra) {
  std::vector<std::string> args = {"--port", "0", "--memory", "--seed", "demo", "--faults"};
  args.insert(args.end(), extra.begin(), extra.end());
  return args;
}

void ClientTest::StartSuiteServer(const std::vector<std::string>& extra) {
  suiteServer = std::make_unique<DevServerProcess>(ServerArgs(extra));
}

void ClientTest::StopSuiteServer() {
  if (suiteServer) {
    EXPECT_EQ(suiteServer->Stop(), 0) << suiteServer->Log();
  }
  suiteServer.reset();
}

void ClientTest::SetUp() {
  ASSERT_TRUE(_dataDirectory.isValid());
  // Cleared once, before the test makes a client, so that a second client in the same test can
  // find what the first one stored.
  ClientRig::ClearSecureKeys();
  if (suiteServer) {
    ASSERT_TRUE(suiteServer->Started()) << suiteServer->FirstLine() << "\n" << suiteServer->Log();
  }
}

void ClientTest::TearDown() {
  // Its open connection would hold up the stop of the server.
  _control.reset();
  if (_ownServer) {
    EXPECT_EQ(_ownServer->Stop(), 0) << _ownServer->Log();
  }
  _ownServer.reset();
}

DevServerProcess& ClientTest::StartOwnServer(const std::vector<std::string>& extra) {
  _control.reset();
  _ownServer = std::make_unique<DevServerProcess>(ServerArgs(extra));
  EXPECT_TRUE(_ownServer->Started()) << _ownServer->FirstLine() << "\n" << _ownServer->Log();
  return *_ownServer;
}

DevServerProcess& ClientTest::Server() {
  // The test's own server wins over the suite's; one is started on demand only when there is
  // neither.
  if (!_ownServer && !suiteServer) StartOwnServer();
  return _ownServer ? *_ownServer : *suiteServer;
}

std::unique_ptr<ClientRig> ClientTest::NewClient(QtPlatform::QtHttpOptions http) {
  return std::make_unique<ClientRig>(Root(), DataDirectory(), std::move(http));
}

ApiResult ClientTest::LogIn(ClientRig& client, const std::string& email, const std::string& password) {
  return client.Run([&](ApiCallback done) { client.Api().CreateLogin(email, password, std::move(done)); });
}

void ClientTest::LogInAndSync(ClientRig& client, const std::string& email) {
  const ApiResult login = LogIn(client, email);
  ASSERT_TRUE(login.Ok()) << login.Describe() << "\n" << client.Log().All();
  const ApiResult sync = Sync(client);
  ASSERT_TRUE(sync.Ok()) << sync.Describe() << "\n" << client.Log().All();
}

ApiResult ClientTest::Sync(ClientRig& client) {
  return client.Run([&](ApiCallback done) { client.Api().UpdateStorages(std::move(done)); });
}

ServerControl& ClientTest::Control() {
  // The root changes when a test goes from the suite's server to its own, and the old connection
  // would then reach the wrong one.
  if (!_control || _controlRoot != Root()) {
    _controlRoot = Root();
    _control = std::make_unique<ServerControl>(_controlRoot, controlCaFile);
  }
  return *_control;
}

std::size_t ClientTest::LogMark() {
  // With the newline the match covers the whole line, and the offset after it is the start of the
  // next one.
  const std::string line = Control().Mark() + "\n";
  std::size_t end = std::string::npos;
  WaitUntil(
      [&] {
        const std::size_t at = Server().Log().rfind(line);
        if (at != std::string::npos) end = at + line.size();
        return end != std::string::npos;
      },
      5000);
  EXPECT_NE(end, std::string::npos) << "the server did not log " << line;
  // After a timeout the test has already failed; the log's length is only a usable value to go on
  // with.
  return end == std::string::npos ? Server().Log().size() : end;
}

std::string ClientTest::LogSince(std::size_t mark) {
  const std::size_t end = LogMark();
  const std::string log = Server().Log();
  if (end <= mark || end > log.size()) return {};
  // Everything up to the closing mark's own line.
  std::string between = log.substr(mark, end - mark);
  // With "GET /a 200\nGET /_mark/2 404\n" this drops the last newline, so rfind stops at the one
  // after 200 and the result is "GET /a 200\n". With the mark's line alone no newline is left, and
  // the result is empty.
  between.pop_back();
  const std::size_t lastLine = between.rfind('\n');
  return lastLine == std::string::npos ? std::string() : between.substr(0, lastLine + 1);
}

std::shared_ptr<Models::Vehicle> ClientTest::VehicleByPlate(VelmoraApi& api, const std::string& plate) {
  for (const auto& vehicle : api.Vehicles) {
    if (vehicle->plate == plate) return vehicle;
  }
  return nullptr;
}

}  // namespace Velmora::ClientTests
