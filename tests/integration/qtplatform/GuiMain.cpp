#include <QGuiApplication>
#include <gtest/gtest.h>

// The adapters that draw text need a window system: an offscreen one.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
