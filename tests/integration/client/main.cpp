#include <QCoreApplication>
#include <gtest/gtest.h>

#include "TestSupport.h"

int main(int argc, char** argv) {
  // Loopback requests go straight to the test servers, whatever the machine's
  // proxy settings.
  for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"}) {
    qunsetenv(name);
  }
  // Outside with-keyring.sh there is no bus to reach: the key store of the
  // person running the tests is never touched, and the tests that need a
  // lasting key store skip.
  if (!Velmora::ClientTests::HasPrivateKeyStore()) {
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/velmora-test-bus");
  }
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
