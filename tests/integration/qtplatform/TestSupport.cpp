/*
 * Helpers for the Qt integration tests: event-loop waits handed to QTest, and whole-file reads and
 * writes, with a recursive search built on the reader.
 */
#include "TestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>

namespace Velmora::QtPlatformTests {

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
  return QTest::qWaitFor(condition, timeoutMs);
}

void RunEventsFor(int ms) { QTest::qWait(ms); }

std::string ReadFile(const QString& path) {
  QFile file(path);
  // A file that can't be opened gives the same empty string as an empty file.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

void WriteFile(const QString& path, const std::string& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

bool AnyFileContains(const QString& directory, const std::string& bytes) {
  // Hidden and system entries are listed too, so a dot file can't escape the search.
  QDirIterator it(directory, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    if (ReadFile(it.next()).find(bytes) != std::string::npos) return true;
  }
  return false;
}

}  // namespace Velmora::QtPlatformTests
