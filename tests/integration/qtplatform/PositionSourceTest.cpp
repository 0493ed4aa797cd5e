// The device's positioning through Qt Positioning: a fix read from a
// receiver's NMEA sentences, and the system's own source on this machine.

#include <QBuffer>
#include <QDateTime>
#include <QNmeaPositionInfoSource>
#include <gtest/gtest.h>

#include <memory>

#include "TestSupport.h"
#include "platform/fakes/CapturingLog.h"
#include "qt/devices/DevicePositionSource.h"

namespace Velmora::QtPlatformTests {
namespace {

using QtPlatform::DevicePositionSource;

// A receiver at 39.47028 N, 0.37681 W on 3 January 2027 at 09:42 UTC, with
// a horizontal dilution of 1.5.
const QByteArray kSentences =
    "$GPRMC,094200.000,A,3928.2168,N,00022.6086,W,0.0,0.0,030127,,,A*71\r\n"
    "$GPGGA,094200.000,3928.2168,N,00022.6086,W,1,08,1.5,15.0,M,50.0,M,,*79\r\n"
    "$GPRMC,094201.000,A,3928.2168,N,00022.6086,W,0.0,0.0,030127,,,A*70\r\n"
    "$GPGGA,094201.000,3928.2168,N,00022.6086,W,1,08,1.5,15.0,M,50.0,M,,*78\r\n";

TEST(DevicePositionSource, AFixComesBackWithItsPlaceAccuracyAndLocalTime) {
  Fakes::CapturingLog log;
  int made = 0;
  DevicePositionSource source(log, [&made]() -> std::unique_ptr<QGeoPositionInfoSource> {
    ++made;
    auto nmea = std::make_unique<QNmeaPositionInfoSource>(QNmeaPositionInfoSource::SimulationMode);
    auto* sentences = new QBuffer(nmea.get());
    sentences->setData(kSentences);
    sentences->open(QIODevice::ReadOnly);
    nmea->setDevice(sentences);
    nmea->setUserEquivalentRangeError(5.0);  // metres
    return nmea;
  });
  EXPECT_EQ(made, 0) << "nothing is made before the first request";
  EXPECT_FALSE(source.IsLooking());
  source.RequestFix();
  ASSERT_TRUE(WaitUntil([&] { return !source.IsLooking(); }, 10000)) << log.All();
  const auto fix = source.LatestFix();
  ASSERT_TRUE(fix) << log.All();
  EXPECT_NEAR(fix->latitude, 39.47028, 1e-6);
  EXPECT_NEAR(fix->longitude, -0.37681, 1e-6);
  ASSERT_TRUE(fix->accuracy);
  EXPECT_NEAR(*fix->accuracy, 15, 1e-6) << "Qt's reading of a dilution of 1.5 with a 5 m range error";
  const QDateTime local = QDateTime(QDate(2027, 1, 3), QTime(9, 42), Qt::UTC).toLocalTime();
  EXPECT_EQ(fix->time.Year(), 2027);
  EXPECT_EQ(fix->time.Day(), local.date().day());
  EXPECT_EQ(fix->time.Hour(), local.time().hour());
  EXPECT_EQ(fix->time.Minute(), local.time().minute());

  // A second request asks the same source again.
  source.RequestFix();
  ASSERT_TRUE(WaitUntil([&] { return !source.IsLooking(); }, 10000));
  EXPECT_EQ(made, 1);
}

// Here the system's source is the location service's, which does not run:
// the request ends by itself and says why. (A machine that does have a
// location service may give a fix instead.)
TEST(DevicePositionSource, TheSystemsSourceEndsItsRequestByItself) {
  Fakes::CapturingLog log;
  // Above the location service's shortest interval (1 s), under which it
  // gives up at once.
  DevicePositionSource source(log, {}, 1500);
  source.RequestFix();
  ASSERT_TRUE(WaitUntil([&] { return !source.IsLooking(); }, 15000)) << log.All();
  if (!source.LatestFix()) {
    EXPECT_TRUE(log.Contains("Position: ")) << "why there is none: " << log.All();
  }
}

}  // namespace
}  // namespace Velmora::QtPlatformTests
