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

  // The server's request lines written since the mark.
  std::size_t LogMark() { return Server().Log().size(); }
  std::string LogSince(std::size_t mark) { return Server().Log().substr(mark); }
  // Waits until the server has written the line (it logs after answering).
  bool WaitForLogLine(std::size_t mark, const std::string& line, int count = 1);

  static std::shared_ptr<Models::Vehicle> VehicleByPlate(VelmoraApi& api, const std::string& plate);

  static inline std::unique_ptr<DevServerProcess> suiteServer;

 private:
  std::unique_ptr<DevServerProcess> _ownServer;
  QTemporaryDir _dataDirectory;
};

}  // namespace Velmora::ClientTests
