/*
 * Tests the text stamped on a photo, first on its own and then through the form that takes the
 * photo. The plain tests build a PhotoStamp from a time, a user, a vehicle and a position fix, and
 * compare its whole lines with the band that Fit lays out for a picture size. The form tests drive
 * fakes for camera, files, clock and position: Aim opens the capture panel, Deliver hands the
 * picture back, and camera.stamped records the stampings tried. Kept pictures are named after the
 * clock, so a test works out the name before time moves on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "api/StorageKeys.h"
#include "scene/TextMetrics.h"
#include "ui/forms/KitFixture.h"
#include "ui/forms/PhotoStamp.h"

namespace Velmora::Testing {
namespace {

using Level = Fakes::CapturingLog::Level;

// The 37 seconds show that the stamp drops seconds instead of rounding: 10:42:37 must read 10:42.
// Day 3 and month 1 differ, so a swapped order would show in 03/01/2027.
const DateTime kTaken = DateTime::FromParts(2027, 1, 3, 10, 42, 37);

Models::User Driver(const std::string& name, const std::string& surname) {
  Models::User user;
  user.name = name;
  user.surname = surname;
  return user;
}

Models::Vehicle WithPlate(const std::string& plate) {
  Models::Vehicle vehicle;
  vehicle.plate = plate;
  return vehicle;
}

// The time defaults to the picture's own. Age matters to FixFor, whose test passes a time of its
// own.
Platform::PositionFix Fix(double latitude, double longitude, std::optional<double> accuracy,
                          DateTime time = kTaken) {
  return {latitude, longitude, accuracy, time};
}

// Gives the texts before any fitting, to be compared with what Fit leaves of them.
std::vector<std::string> Whole(const PhotoStamp& stamp) {
  std::vector<std::string> texts;
  for (const PhotoStamp::Line& line : stamp.Lines()) texts.push_back(line.Whole());
  return texts;
}

TEST(PhotoStamp, SaysWhenWhoAndWhere) {
  const Models::User ana = Driver("Ana", "García Ruiz");
  const Models::User nameless = Driver("", "");
  const Models::User split = Driver("Ana\nMaría", "");
  const Models::Vehicle van = WithPlate("4821 KLM");
  const Models::Vehicle unplated = WithPlate("");
  struct Case {
    const char* what;
    const Models::User* user;
    const Models::Vehicle* vehicle;
    std::optional<Platform::PositionFix> fix;
    // Expected lines from top to bottom. A missing part takes its separator with it, and a line
    // with no parts is left out, so there are between one and three.
    std::vector<std::string> lines;
  } cases[] = {
      {"a fix", &ana, &van, Fix(39.470284, -0.376812, 12.4),
       {"03/01/2027 10:42", "Ana García Ruiz · 4821 KLM", "Lat. 39,47028 · Long. -0,37681 · ±12 m"}},
      {"no fix: no place line", &ana, &van, std::nullopt, {"03/01/2027 10:42", "Ana García Ruiz · 4821 KLM"}},
      {"no vehicle: the name alone", &ana, nullptr, std::nullopt, {"03/01/2027 10:42", "Ana García Ruiz"}},
      {"a vehicle without a plate", &ana, &unplated, std::nullopt, {"03/01/2027 10:42", "Ana García Ruiz"}},
      {"no name: the plate alone", &nameless, &van, std::nullopt, {"03/01/2027 10:42", "4821 KLM"}},
      {"nobody at all", nullptr, nullptr, std::nullopt, {"03/01/2027 10:42"}},
      {"a name from the server on two lines", &split, &van, std::nullopt,
       {"03/01/2027 10:42", "Ana María · 4821 KLM"}},
      {"no accuracy given; south and east; a sign only where it shows", &ana, nullptr,
       Fix(-0.000001, 151.2093, std::nullopt),
       {"03/01/2027 10:42", "Ana García Ruiz", "Lat. 0,00000 · Long. 151,20930"}},
      {"accuracy rounds to whole metres", &ana, nullptr, Fix(40.4168, -3.7038, 2499.5),
       {"03/01/2027 10:42", "Ana García Ruiz", "Lat. 40,41680 · Long. -3,70380 · ±2500 m"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Worked values: 39.470284 becomes 39,47028 with a decimal comma and five places, -0.000001
    // rounds to 0,00000 and loses its minus, and 2499.5 m becomes 2500. A null vehicle and one
    // with an empty plate give the same lines.
    const PhotoStamp stamp(kTaken, c.user, c.vehicle, c.fix);
    EXPECT_EQ(Whole(stamp), c.lines);
    // On a picture with room to spare every line is drawn whole.
    EXPECT_EQ(stamp.Fit(4000, 3000).lines, c.lines);
  }
}

TEST(PhotoStamp, TheBandGrowsWithThePictureAndNeverLeavesIt) {
  const Models::User ana = Driver("Ana", "García Ruiz");
  const Models::Vehicle van = WithPlate("4821 KLM");
  const PhotoStamp stamp(kTaken, &ana, &van, Fix(39.47028, -0.37681, 12));
  struct Case {
    int width, height;
    // The sizes match a fortieth of the longer side with a floor of 16: 1600 / 40 = 40 either way
    // up, 2048 / 40 = 51.2 gives 51, and 160 / 40 = 4 is raised to 16.
    int fontPixels;
  } cases[] = {
      {1600, 1200, 40}, {1200, 1600, 40}, {2048, 1536, 51}, {640, 480, 16}, {160, 120, 16}, {30, 20, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const Platform::StampBand band = stamp.Fit(c.width, c.height);
    EXPECT_EQ(band.fontPixels, c.fontPixels);
    EXPECT_EQ(band.lineHeight, static_cast<int>(std::ceil(Scene::TextMetrics::LineHeight(c.fontPixels))));
    // Half a line, rounded up in whole pixels: a line height of 49 gives 25.
    EXPECT_EQ(band.padding, (band.lineHeight + 1) / 2);
    EXPECT_FLOAT_EQ(band.opacity, 0.55f);
    // Three lines remain even on a 30 x 20 picture: their text may be cut, but their number stays.
    ASSERT_EQ(band.lines.size(), 3u);
    EXPECT_LE(band.width, c.width);
    EXPECT_LE(band.height, c.height);
    // The full height is three lines plus padding above and below: with lines of 20 px, 60 + 20 =
    // 80. A picture lower than that is held just to the limit checked above.
    if (3 * band.lineHeight + 2 * band.padding <= c.height) {
      EXPECT_EQ(band.height, 3 * band.lineHeight + 2 * band.padding);
    }
    float widest = 0;
    for (const std::string& line : band.lines) {
      const float width = Scene::TextMetrics::Width(line, static_cast<float>(band.fontPixels));
      widest = std::max(widest, width);
      // The text stays inside the padding, or is cut down to the ellipsis.
      if (line != "…") {
        EXPECT_LE(width, c.width - 2 * band.padding) << line;
      }
    }
    // The band hugs its widest line. The text width is rounded up before the padding is added, so
    // no fraction of a pixel is lost, and the picture's width caps the sum.
    EXPECT_EQ(band.width, std::min(c.width, static_cast<int>(std::ceil(widest)) + 2 * band.padding));
  }
  EXPECT_TRUE(stamp.Fit(0, 0).lines.empty());
}

// Fit takes letters out of the name and leaves the separator and plate after the ellipsis; the
// other two lines already fit and stay as they are.
TEST(PhotoStamp, ALongNameIsCutToTheBandsWidthAndThePlateKept) {
  const Models::User long_ = Driver("María de los Ángeles Inmaculada", "Fernández-Villaverde Sánchez de la Torre");
  const Models::Vehicle van = WithPlate("4821 KLM");
  const PhotoStamp stamp(kTaken, &long_, &van, Fix(39.47028, -0.37681, 12));
  const Platform::StampBand band = stamp.Fit(900, 1200);  // a portrait receipt: text 30 px high
  const float room = static_cast<float>(900 - 2 * band.padding);
  ASSERT_EQ(band.lines.size(), 3u);
  const std::string& name = band.lines[1];
  // Searching backwards from position 0 can match at the start alone, so this is a starts-with
  // check.
  EXPECT_EQ(name.rfind("María de los Ángeles", 0), 0u) << name;
  const std::string tail = "… · 4821 KLM";
  ASSERT_GE(name.size(), tail.size());
  EXPECT_EQ(name.substr(name.size() - tail.size()), tail) << name;
  EXPECT_EQ(name.find(" …"), std::string::npos) << "no blank before the ellipsis: " << name;
  EXPECT_LE(Scene::TextMetrics::Width(name, 30), room);
  // As long as the room allows: one more letter would not fit.
  EXPECT_GT(Scene::TextMetrics::Width(name, 30) + Scene::TextMetrics::Width("W ", 30), room);
  EXPECT_EQ(band.lines[0], "03/01/2027 10:42");
  EXPECT_EQ(band.lines[2], "Lat. 39,47028 · Long. -0,37681 · ±12 m");

  // Where even the plate does not fit, the whole line is cut.
  const Platform::StampBand narrow = stamp.Fit(120, 1200);
  // The ellipsis must be the last thing in the line, so the plate no longer closes it. Text size
  // follows the longer side, here 1200, which leaves a width of 120 with little room.
  EXPECT_EQ(narrow.lines[1].rfind("…"), narrow.lines[1].size() - std::string("…").size());
  EXPECT_LE(Scene::TextMetrics::Width(narrow.lines[1], static_cast<float>(narrow.fontPixels)),
            120.0f - 2 * narrow.padding);
}

// FixFor accepts an age of up to 120 seconds inclusive, and also a fix timed slightly later than
// the picture.
TEST(PhotoStamp, OnlyARecentFixPlacesThePicture) {
  struct Case {
    const char* what;
    double secondsBefore;  // the fix's time, before the picture
    bool used;
  } cases[] = {
      {"taken with the picture", 0, true},
      {"two minutes old", 120, true},
      {"just over two minutes old", 121, false},
      {"an hour old", 3600, false},
      {"a moment after the picture", -2, true},
  };
  Fakes::FakePositionSource source;
  EXPECT_FALSE(PhotoStamp::FixFor(source, kTaken)) << "no fix at all";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The minus turns an age into a time: 121 puts the fix 121 s before the picture, and -2 puts
    // it two seconds after.
    source.fix = Fix(39.47028, -0.37681, 12, kTaken.AddSeconds(-c.secondsBefore));
    EXPECT_EQ(PhotoStamp::FixFor(source, kTaken).has_value(), c.used);
  }
}

// The form's side: the stamp asked for when the picture comes back.
class PhotoStampFormTest : public KitFixture {
 protected:
  // The base set-up runs before the form is made and opened. Open(-1) starts a new entry instead
  // of loading a cached activity.
  void SetUp() override {
    KitFixture::SetUp();
    MakeForm(RequiredPhotoForm());
    Open(-1);
  }
  // Leaves the panel waiting with the camera's file in place but not yet handed over, so a test
  // can move the clock or the fix before Deliver. A failed assertion in here ends this method
  // alone; the calling test carries on.
  void Aim() {
    files.PutOutside("/camera/IMG_1.jpg", Jpeg("camera"));
    ASSERT_TRUE(Tap("AddPhotoBtn"));
  }
  // The camera can load what is kept in the next few seconds, however long
  // the picture waits.
  void LoadableAWhile() {
    // A kept picture is named after the second it is kept in. Six names cover the three seconds of
    // waiting, and as they count from the current clock, this has to be called before time is run.
    for (int s = 0; s <= 5; ++s) {
      camera.images[files.PathOf(Payload::NewPhotoFileName(clock.Now().AddSeconds(s)))] =
          images.Decode(Jpeg("camera"), 2048);
    }
  }
  std::string CaptureText() { return Photo().CaptureLabel->Text(); }
  // Lines of the latest stamping, or an empty list if there was none, so check the count before
  // calling back() on the result.
  std::vector<std::string> StampedLines() {
    return camera.stamped.empty() ? std::vector<std::string>{} : camera.stamped.back().band.lines;
  }
  std::string Kept() { return Photo().UploadPhoto(); }
  PhotoAttachment& Photo() { return *Find<PhotoAttachment>("KitForm/Photo"); }
};

TEST_F(PhotoStampFormTest, APictureIsStampedWithWhenWhoAndWhereAsItComesBack) {
  api().connectedUser->name = "Lucía";
  api().connectedUser->surname = "Martín";
  position.fix = {39.470284, -0.376812, 8.0, clock.Now()};
  Aim();
  EXPECT_EQ(position.requests, 1) << "a fix is asked for when the panel opens";
  EXPECT_EQ(CaptureText(), "Haciendo la foto con la cámara…");
  EXPECT_TRUE(camera.stamped.empty());
  clock.Advance(65);  // the driver aims a while
  clock.SetNow(DateTime::FromParts(2027, 1, 3, 10, 42, 5));
  // At delivery the fix is 95 seconds old, inside the two minutes allowed, so the picture is
  // stamped within Deliver without a wait.
  position.fix->time = clock.Now().AddSeconds(-95);
  // Taken before Deliver while the clock stands still, so it equals the name the form gives the
  // picture.
  const std::string name = PhotoNameNow();
  ASSERT_TRUE(Deliver("/camera/IMG_1.jpg"));
  ASSERT_EQ(camera.stamped.size(), 1u);
  EXPECT_EQ(camera.stamped[0].path, "/camera/IMG_1.jpg");
  EXPECT_EQ(StampedLines(), (std::vector<std::string>{"03/01/2027 10:42", "Lucía Martín · 1234-BCD",
                                                     "Lat. 39,47028 · Long. -0,37681 · ±8 m"}));
  // The stamped picture is the photo kept and chosen.
  EXPECT_EQ(Kept(), "0;" + name);
  EXPECT_EQ(files.Read(name), Jpeg("camera"));
  EXPECT_FALSE(FormShows("CapturePhotoPanel"));
  EXPECT_EQ(Said(), "<no dialog>");
}

// Three rounds on one form, each building on the state left by the one before: a fix that arrives
// in time, a fix grown too old, and a panel closed during the wait.
TEST_F(PhotoStampFormTest, APictureWaitsAtMostThreeSecondsForAFixStillBeingLookedFor) {
  // With this set, a request leaves the source looking, and that is what makes the picture wait.
  position.answers = true;

  // The fix comes a second after the picture: the place is on it.
  Aim();
  ASSERT_TRUE(Deliver("/camera/IMG_1.jpg"));
  EXPECT_TRUE(camera.stamped.empty());
  EXPECT_TRUE(FormShows("CapturePhotoPanel"));
  EXPECT_EQ(CaptureText(), "Buscando la ubicación de la foto…");
  Run(1.0);
  EXPECT_TRUE(camera.stamped.empty());
  position.fix = {39.47028, -0.37681, 12.0, clock.Now()};
  position.looking = false;
  // The names are entered just before the frame that notices the fix, since the picture is kept in
  // that frame.
  LoadableAWhile();
  Frame();
  ASSERT_EQ(camera.stamped.size(), 1u);
  EXPECT_EQ(StampedLines().back(), "Lat. 39,47028 · Long. -0,37681 · ±12 m");
  EXPECT_FALSE(Kept().empty());
  EXPECT_FALSE(FormShows("CapturePhotoPanel"));

  // Three minutes later that fix is stale and none comes: after three
  // seconds the picture goes without a place.
  clock.Advance(180);
  Aim();
  EXPECT_TRUE(position.looking);
  ASSERT_TRUE(Deliver("/camera/IMG_1.jpg"));
  LoadableAWhile();
  // 2.9 s stays just short of the limit; the next 0.2 s bring the wait to 3.1 s, past it.
  Run(2.9);
  EXPECT_EQ(camera.stamped.size(), 1u) << "still waiting";
  Run(0.2);
  ASSERT_EQ(camera.stamped.size(), 2u);
  EXPECT_EQ(StampedLines().size(), 2u) << "no place line";
  EXPECT_FALSE(FormShows("CapturePhotoPanel"));
  EXPECT_EQ(Said(), "<no dialog>");

  // Closing the panel while it waits gives the picture up.
  const std::string chosen = Kept();
  Aim();
  ASSERT_TRUE(Deliver("/camera/IMG_1.jpg"));
  ASSERT_TRUE(Tap("CloseCapturePanelBtn"));
  // Longer than the three-second limit, so a wait that outlived the closing would show up as a
  // third stamping.
  Run(4.0);
  EXPECT_EQ(camera.stamped.size(), 2u);
  EXPECT_EQ(Kept(), chosen);
  EXPECT_TRUE(FormShows("FooterPanel"));
}

// There is no fix and the source is not looking, so stamping is tried at once. The failed try
// still counts in camera.stamped, and the picture is kept under its usual name.
TEST_F(PhotoStampFormTest, APictureThatCannotBeStampedIsKeptAsTaken) {
  camera.stampFails = true;
  Aim();
  const std::string name = PhotoNameNow();
  ASSERT_TRUE(Deliver("/camera/IMG_1.jpg"));
  EXPECT_EQ(camera.stamped.size(), 1u);
  EXPECT_TRUE(log.Has(Level::Warning, "The photo could not be stamped; it is kept as taken: /camera/IMG_1.jpg"));
  EXPECT_EQ(Kept(), "0;" + name);
  EXPECT_EQ(files.Read(name), Jpeg("camera"));
  EXPECT_EQ(Said(), "<no dialog>");
}

TEST_F(PhotoStampFormTest, WithTheStampTurnedOffNothingIsStampedNorLookedFor) {
  settings.SetInt(StorageKeys::kStampPhotos, 0);
  // If a position were asked for after all, the source would now be left looking and the picture
  // could be held back.
  position.answers = true;
  Aim();
  const std::string name = PhotoNameNow();
  ASSERT_TRUE(Deliver("/camera/IMG_1.jpg"));
  EXPECT_EQ(position.requests, 0);
  EXPECT_TRUE(camera.stamped.empty());
  EXPECT_EQ(Kept(), "0;" + name);

  // Any other value stamps.
  settings.SetInt(StorageKeys::kStampPhotos, 2);
  // The changed setting takes effect at the next Aim on the same form, without opening the form
  // again.
  Aim();
  EXPECT_EQ(position.requests, 1);
}

}  // namespace
}  // namespace Velmora::Testing
