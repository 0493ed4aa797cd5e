// The photo of an operation stamped with when, who and where, through the
// real app against the devserver: with a window (offscreen) it reaches the
// server stamped; without one (no fonts) as it was taken.

#include <QImage>
#include <QImageReader>
#include <QString>
#include <fstream>
#include <iterator>

#include "E2eTest.h"
#include "harness/ServerView.h"
#include "model/User.h"
#include "model/Vehicle.h"
#include "ui/forms/PhotoStamp.h"

namespace Velmora::E2e {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kLight = 0xE0;

class PhotoStampE2e : public E2eTest {
 protected:
  void Start(bool window) {
    StartServer();
    StartApp({}, window);
    LogIn();
    ExpectOk(app->WaitFor("Loading", false));
    view = std::make_unique<ServerView>(server->Root(), kDriver, kPassword);
    ASSERT_TRUE(view->LoggedIn());
    // A flat light picture: the band shows as the one dark part of it.
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    picture.fill(qRgb(kLight, kLight, kLight));
    ASSERT_TRUE(picture.save(QString::fromStdString(source), "JPEG", 95));
    taken = ReadFile(source);
  }

  // A delivery with the photo; the activity the server then has.
  Json Deliver() {
    ExpectOk(app->Tap("DashboardForm/RegisterDeliveryBtn"));
    ExpectOk(app->WaitFor("RegisterDeliveryForm", true));
    ExpectOk(app->Wait(0.7));
    ExpectOk(app->Tap("RegisterDeliveryForm/ProductBtn1"));
    ExpectOk(app->Tap("RegisterDeliveryForm/ButtonPlus"));
    ExpectOk(app->Type("RegisterDeliveryForm/DeliverySiteEd", "Bar Central"));
    ExpectOk(app->Request({{"cmd", "camera"}, {"mode", "file"}, {"file", source}}));
    ExpectOk(app->Tap("RegisterDeliveryForm/AddPhotoBtn"));
    ExpectOk(app->WaitFor("RegisterDeliveryForm/ViewPhotoBtn", true));
    ExpectOk(app->Tap("RegisterDeliveryForm/SaveBtn"));
    ExpectOk(app->WaitFor("DashboardForm", true));
    ExpectOk(app->WaitFor("Loading", false));
    EXPECT_FALSE(app->Active("Dialog")) << app->Text("Dialog/Message");
    EXPECT_TRUE(ServerLogged("/attachment 201", 1)) << server->Log();
    return view->Activities()[0];
  }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  std::string source = dir.File("albaran.jpg");
  std::string taken;
  std::unique_ptr<ServerView> view;
};

TEST_F(PhotoStampE2e, TheServerGetsOneStampedJpegWithThePlaceOnIt) {
  Start(/*window=*/true);
  ExpectOk(app->Request(
      {{"cmd", "position"}, {"mode", "fix"}, {"latitude", 39.47028}, {"longitude", -0.37681}, {"accuracy", 12}}));
  const Json delivery = Deliver();
  const std::string stored = view->StoredPhoto(delivery);
  ASSERT_GE(stored.size(), 3u) << delivery.dump();
  EXPECT_EQ(stored.substr(0, 3), "\xFF\xD8\xFF");
  EXPECT_NE(stored, taken);
  EXPECT_EQ(CountOf(server->Log(), "/attachment "), 1) << "one upload: " << server->Log();
  EXPECT_EQ(AppLog().find("could not be stamped"), std::string::npos) << AppLog();

  const QByteArray bytes(stored.data(), static_cast<qsizetype>(stored.size()));
  QImage photo = QImage::fromData(bytes, "JPEG").convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(photo.size(), QSize(kWidth, kHeight));
  // The band's height at the left edge: the three lines of a stamp with a
  // place, as the app's own stamp fits them to this picture.
  int dark = 0;
  while (dark < kHeight && qGray(photo.pixel(1, kHeight - 1 - dark)) < kLight / 2) ++dark;
  Models::User someone;
  someone.name = "Lucía";
  const PhotoStamp threeLines(DateTime::FromParts(2027, 1, 3, 10, 42), &someone, nullptr,
                              Platform::PositionFix{39.47028, -0.37681, 12.0, {}});
  const Platform::StampBand band = threeLines.Fit(kWidth, kHeight);
  ASSERT_EQ(band.lines.size(), 3u);
  EXPECT_NEAR(dark, band.height, 2);
  EXPECT_GT(qGray(photo.pixel(kWidth - 2, 2)), kLight - 8) << "the rest of the picture is as taken";
}

TEST_F(PhotoStampE2e, WithoutAWindowThePhotoGoesAsItWasTaken) {
  Start(/*window=*/false);
  const Json delivery = Deliver();
  EXPECT_TRUE(view->StoredPhoto(delivery) == taken) << delivery.dump();
  const std::string log = AppLog();
  EXPECT_NE(log.find("Photo stamp: no text can be drawn without a window system"), std::string::npos) << log;
  EXPECT_NE(log.find("The photo could not be stamped; it is kept as taken"), std::string::npos) << log;
}

}  // namespace
}  // namespace Velmora::E2e
