#pragma once

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ClientRig.h"
#include "DevServerProcess.h"
#include "ServerControl.h"

namespace Velmora::ClientTests {

inline constexpr const char* kDriver1 = "conductor1@demo.velmora.es";
inline constexpr const char* kDriver2 = "conductor2@demo.velmora.es";
inline constexpr const char* kDemoPassword = "velmora-demo";
inline constexpr const char* kDriver1Plate = "4821 KLM";
inline constexpr const char* kDriver2Plate = "7390 JHB";
inline constexpr const char* kFreePlate = "1567 LPR";

// A devserver with the demo company per suite (started in SetUpTestSuite of
// each fixture), or per test for tests that change data, and clients on a
// data directory of the test. Every test starts with an empty key store.
class ClientTest : public ::testing::Test {
 protected:
  // The options every server gets: a free port, in memory, the demo seed,
  // the fault endpoints.
  static std::vector<std::string> ServerArgs(const std::vector<std::string>& extra = {});
  static void StartSuiteServer(const std::vector<std::string>& extra = {});
  static void StopSuiteServer();

  void SetUp() override;
  void TearDown() override;

  // A server for this test alone; later calls of Server() answer it.
  DevServerProcess& StartOwnServer(const std::vector<std::string>& extra = {});
  DevServerProcess& Server();
  std::string Root() { return Server().Root(); }
  std::string DataDirectory() const { return _dataDirectory.path().toStdString(); }

  // A client on this test's data directory and server.
  std::unique_ptr<ClientRig> NewClient(QtPlatform::QtHttpOptions http = {});
  ApiResult LogIn(ClientRig& client, const std::string& email = kDriver1, const std::string& password = kDemoPassword);
  // Login and full synchronisation, both asserted to succeed.
  void LogInAndSync(ClientRig& client, const std::string& email = kDriver1);
  ApiResult Sync(ClientRig& client);

  // The fault endpoints of the server in use.
  ServerControl& Control();
  // A point in the server's request log after every request answered so far
  // (the server writes a line just after its answer, so a plain length
  // could miss the last one).
  std::size_t LogMark();
  // The request lines ("GET /api/v1/sites 200") answered since the mark.
  std::string LogSince(std::size_t mark);

  static std::shared_ptr<Models::Vehicle> VehicleByPlate(VelmoraApi& api, const std::string& plate);

  static inline std::unique_ptr<DevServerProcess> suiteServer;
  // The certificate the control connection trusts, for HTTPS servers.
  static inline std::string controlCaFile;

 private:
  std::unique_ptr<DevServerProcess> _ownServer;
  std::unique_ptr<ServerControl> _control;
  std::string _controlRoot;
  QTemporaryDir _dataDirectory;
};

}  // namespace Velmora::ClientTests
