/*
 * Installs a Qt message handler that collects what it gets, logs one line at each of three levels
 * through QtLog and compares types and texts. The handler is a plain function, so it finds the
 * test's list through a global pointer.
 */
#include <QString>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "qt/platform/QtLog.h"

namespace Velmora::QtPlatformTests {
namespace {

std::vector<std::pair<QtMsgType, QString>>* captured = nullptr;

void Capture(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (captured != nullptr) captured->emplace_back(type, message);
}

TEST(QtLog, LevelsReachQtsMessageHandlerUnquoted) {
  std::vector<std::pair<QtMsgType, QString>> lines;
  captured = &lines;
  const QtMessageHandler previous = qInstallMessageHandler(Capture);
  QtPlatform::QtLog log;
  log.Info("GET https://x/ -> 200");
  log.Warning("Cámara \"ocupada\"");
  log.Error("Error 500");
  // The earlier handler comes back before the checks, and the pointer is cleared because the list
  // ends with the test.
  qInstallMessageHandler(previous);
  captured = nullptr;

  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], std::make_pair(QtInfoMsg, QString("GET https://x/ -> 200")));
  EXPECT_EQ(lines[1], std::make_pair(QtWarningMsg, QString::fromUtf8("Cámara \"ocupada\"")));
  EXPECT_EQ(lines[2], std::make_pair(QtCriticalMsg, QString("Error 500")));
}

}  // namespace
}  // namespace Velmora::QtPlatformTests
