#include "TestSupport.h"

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QImage>
#include <QTimer>
#include <memory>

namespace Velmora::ClientTests {

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
  // Waits for events rather than polling with pauses, so that a chain of
  // requests runs at the speed of the loopback, not of the polling.
  const QDeadlineTimer deadline(timeoutMs);
  QTimer wake;  // the loop wakes up now and then to look at the time
  wake.start(20);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    // Replies deleted later are deleted now: no outer loop would do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

Platform::HttpResponse SendAndWait(Platform::HttpClient& http, const Platform::HttpRequest& request, int timeoutMs) {
  auto done = std::make_shared<bool>(false);
  auto response = std::make_shared<Platform::HttpResponse>();
  http.Send(request, [done, response](const Platform::HttpResponse& received) {
    *response = received;
    *done = true;
  });
  if (!WaitUntil([&] { return *done; }, timeoutMs)) {
    Platform::HttpResponse none;
    none.transportError = "test: no answer in time";
    return none;
  }
  return *response;
}

bool HasPrivateKeyStore() { return qgetenv("VELMORA_TEST_KEYRING") == "1"; }

std::string MakeJpeg(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixelColor(x, y, QColor(x * 255 / width, y * 255 / height, 128));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG");
  return bytes.toStdString();
}

}  // namespace Velmora::ClientTests
