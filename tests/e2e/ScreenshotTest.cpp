// The app with its window, rendered offscreen: the picture of the login
// screen is the window's size, not blank, and shows the title's text.

#include <QColor>
#include <QImage>
#include <cmath>

#include "E2eTest.h"

namespace Velmora::E2e {
namespace {

class Screenshot : public E2eTest {};

// Pixels darker than the card's white in a region: the glyphs of a text.
int DarkPixels(const QImage& image, const QRect& region) {
  int dark = 0;
  for (int y = region.top(); y <= region.bottom(); ++y) {
    for (int x = region.left(); x <= region.right(); ++x) {
      if (qGray(image.pixel(x, y)) < 110) ++dark;
    }
  }
  return dark;
}

TEST_F(Screenshot, LoginScreenRendersOffscreen) {
  StartServer();
  StartApp({}, /*window=*/true);
  ExpectOk(app->WaitFor("LoginForm", true));
  // Past the screen's entrance animation.
  ExpectOk(app->Wait(0.8));
  const std::string file = dir.File("login.png");
  ExpectOk(app->Screenshot(file));
  const Json title = app->Get("LoginForm/TitleLabel");
  ASSERT_TRUE(title.value("ok", false)) << title.dump();
  ASSERT_EQ(title["node"]["text"], "Iniciar sesión");

  QImage image(QString::fromStdString(file));
  ASSERT_FALSE(image.isNull()) << AppLog();
  EXPECT_EQ(image.width(), 450);
  EXPECT_EQ(image.height(), 800);

  // Not blank: the brand band is blue, the page below it light.
  const QColor band = image.pixelColor(10, 10);
  EXPECT_EQ(band.name(), "#0b5cad");
  EXPECT_GT(qGray(image.pixel(10, 600)), 200);

  // The title's rectangle, from scene units (1080 wide) to pixels.
  const double unit = image.width() / 1080.0;
  const auto& rect = title["node"]["rect"];
  const QRect region(static_cast<int>(rect[0].get<double>() * unit), static_cast<int>(rect[1].get<double>() * unit),
                     static_cast<int>(rect[2].get<double>() * unit), static_cast<int>(rect[3].get<double>() * unit));
  ASSERT_TRUE(image.rect().contains(region));
  EXPECT_GT(DarkPixels(image, region), 150) << "the title's region looks empty";
  // ...while an empty stretch of the card next to the inputs has none.
  const QRect blank(region.left(), region.bottom() + 2, 8, 8);
  EXPECT_EQ(DarkPixels(image, blank), 0);
}

}  // namespace
}  // namespace Velmora::E2e
