#include "TestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace Velmora::QtPlatformTests {

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
  return QTest::qWaitFor(condition, timeoutMs);
}

void RunEventsFor(int ms) { QTest::qWait(ms); }

std::string ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

void WriteFile(const QString& path, const std::string& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

bool AnyFileContains(const QString& directory, const std::string& bytes) {
  QDirIterator it(directory, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    if (ReadFile(it.next()).find(bytes) != std::string::npos) return true;
  }
  return false;
}

TlsFiles MakeSelfSignedCertificate(const QString& directory, const QString& name, const QString& subjectAltName) {
  TlsFiles files{directory + "/" + name + ".crt", directory + "/" + name + ".key"};
  QProcess openssl;
  openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                            "-keyout", files.key, "-out", files.certificate, "-days", "2", "-subj", "/CN=" + name,
                            "-addext", "subjectAltName=" + subjectAltName});
  openssl.waitForFinished(20000);
  if (openssl.exitCode() != 0) return {};
  return files;
}

}  // namespace Velmora::QtPlatformTests
