#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // Loopback requests go straight to the test servers, whatever the machine's
  // proxy settings.
  for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"}) {
    qunsetenv(name);
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
