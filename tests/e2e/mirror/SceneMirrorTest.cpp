// The Qt Quick mirror in a real window (offscreen, software renderer): items
// placed and scaled from the scene, and the user's taps, typing, choices and
// scrolling going back into it.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>

#include "core/Log.h"
#include "qt/app/AppFonts.h"
#include "qt/app/SceneMirror.h"
#include "scene/Button.h"
#include "scene/Dropdown.h"
#include "scene/Image.h"
#include "scene/InputField.h"
#include "scene/Label.h"
#include "scene/Runtime.h"
#include "scene/ScrollList.h"
#include "scene/TextMetrics.h"
#include "scene/Toggle.h"
#include "scene/ToggleGroup.h"
#include "scene/VerticalList.h"

namespace Velmora::App {
namespace {

using Scene::Color;

class SceneMirrorTest : public ::testing::Test {
 protected:
  void Open(int width = 450, int height = 800) {
    mirror = std::make_unique<SceneMirror>(runtime, NullLog::Instance(), width, height);
    ASSERT_TRUE(mirror->IsReady());
    mirror->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mirror->Window()));
    Frame();
  }
  void Frame() {
    runtime.Tick(1.0 / 60);
    mirror->Sync();
  }
  QQuickItem* Item(const Scene::Node* node) { return mirror->ItemOf(*node); }
  // Where the item is drawn in the window, transforms included.
  QRectF Drawn(const Scene::Node* node) {
    QQuickItem* item = Item(node);
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
  }
  QPoint Centre(const Scene::Node* node) { return Drawn(node).center().toPoint(); }
  QImage Picture() { return mirror->Window().grabWindow(); }
  void Type(const char* text) {
    for (const char* c = text; *c != 0; ++c) QTest::keyClick(&mirror->Window(), *c);
  }

  Scene::Runtime runtime;
  std::unique_ptr<SceneMirror> mirror;
};

// 1080 x 1920 units in a 450 x 800 window: 5/12 of a pixel per unit.
constexpr double kUnit = 450.0 / 1080.0;

TEST_F(SceneMirrorTest, PlacesItemsFromTheLayoutScaledToTheWindow) {
  auto* card = runtime.Root().AddChild<Scene::Image>("Card", Color::Hex("#FFFFFF"));
  card->SetRect(108, 192, 540, 960);
  auto* label = card->AddChild<Scene::Label>("Title", "Iniciar sesión");
  label->StretchTop(48, 96, 24, 24);
  Open();
  EXPECT_EQ(Drawn(card), QRectF(108 * kUnit, 192 * kUnit, 540 * kUnit, 960 * kUnit));
  EXPECT_EQ(Drawn(label), QRectF(132 * kUnit, 240 * kUnit, 492 * kUnit, 96 * kUnit));
  EXPECT_EQ(Item(label)->property("text").toString(), QStringLiteral("Iniciar sesión"));
  EXPECT_EQ(Item(label)->property("font").value<QFont>().pixelSize(), std::lround(44 * kUnit));

  // A moved parent moves its children; a wider window letterboxes the scene.
  card->SetRect(0, 0, 540, 960);
  Frame();
  EXPECT_EQ(Drawn(label), QRectF(24 * kUnit, 48 * kUnit, 492 * kUnit, 96 * kUnit));
  mirror->Window().resize(650, 800);
  // (QTRY_* would return silently from a gtest body: wait, then expect.)
  EXPECT_TRUE(QTest::qWaitFor([&] { return Drawn(card).left() == 100.0; })) << Drawn(card).left();
  EXPECT_EQ(Drawn(card).width(), 540 * kUnit);

  // A change on the root itself leaves the stage (and its letterbox) alone.
  QQuickItem* stage = Item(&runtime.Root());
  runtime.Root().SetName("Scene");
  Frame();
  EXPECT_EQ(Item(&runtime.Root()), stage);
  EXPECT_EQ(Drawn(card).left(), 100.0);
}

TEST_F(SceneMirrorTest, ScaleTurnsAboutThePivotAndActivityShowsAndHides) {
  auto* panel = runtime.Root().AddChild<Scene::Image>("Panel");
  panel->SetRect(0, 0, 1080, 960);
  panel->SetPivot({0, 0.5f});
  auto* gone = runtime.Root().AddChild<Scene::Image>("Gone");
  Open();
  panel->SetScale({0.5f, 1, 1});
  Frame();
  // Half as wide, still at the left edge: the pivot stays put.
  EXPECT_EQ(Drawn(panel), QRectF(0, 0, 225, 400));
  panel->SetPivot({1, 0.5f});
  Frame();
  EXPECT_EQ(Drawn(panel), QRectF(225, 0, 225, 400));

  // A child hidden while its parent is hidden stays hidden when the parent
  // comes back.
  auto* child = panel->AddChild<Scene::Image>("Child");
  Frame();
  panel->SetActive(false);
  Frame();
  child->SetActive(false);
  Frame();
  panel->SetActive(true);
  Frame();
  EXPECT_TRUE(Item(panel)->isVisible());
  EXPECT_FALSE(Item(child)->isVisible());

  panel->SetActive(false);
  Frame();
  EXPECT_FALSE(Item(panel)->isVisible());
  gone->Destroy();
  Frame();
  Frame();
  EXPECT_EQ(mirror->ItemOf(*panel)->isVisible(), false);
  EXPECT_EQ(mirror->ItemCount(), 3u);  // the stage, the panel and its child
}

// A hidden node gets its item when it first shows, drawn in the scene's
// order among the items made before it.
TEST_F(SceneMirrorTest, HiddenNodesGetTheirItemsWhenTheyShowInTheScenesOrder) {
  auto* panel = runtime.Root().AddChild<Scene::Image>("Panel");
  panel->SetRect(0, 0, 1080, 960);
  auto* first = panel->AddChild<Scene::Image>("First", Color::Hex("#0B5CAD"));
  first->SetRect(0, 0, 540, 960);
  auto* second = panel->AddChild<Scene::Image>("Second", Color::Hex("#C62828"));
  second->SetRect(0, 0, 540, 960);
  second->SetActive(false);
  auto* third = panel->AddChild<Scene::Image>("Third", Color::Hex("#2E7D32"));
  third->SetRect(270, 0, 540, 960);
  auto* screen = runtime.Root().AddChild<Scene::Node>("Screen");
  auto* caption = screen->AddChild<Scene::Label>("Caption", "Oculto");
  auto* note = screen->AddChild<Scene::Label>("Note", "Nota");
  screen->SetActive(false);
  Open();
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(Item(second), nullptr);
  EXPECT_EQ(Item(screen), nullptr);
  EXPECT_EQ(Item(caption), nullptr);
  EXPECT_EQ(mirror->ItemCount(), 4u);  // the stage, the panel, the first and the third

  // A child changed just before its screen shows: the whole screen shows.
  caption->SetText("Visible");
  second->SetActive(true);
  screen->SetActive(true);
  Frame();
  ASSERT_NE(Item(second), nullptr);
  ASSERT_NE(Item(caption), nullptr);
  ASSERT_NE(Item(note), nullptr);
  EXPECT_EQ(Item(caption)->property("text").toString(), QStringLiteral("Visible"));
  std::vector<QQuickItem*> order;
  for (QQuickItem* child : Item(panel)->childItems()) {
    if (child == Item(first) || child == Item(second) || child == Item(third)) order.push_back(child);
  }
  EXPECT_EQ(order, (std::vector<QQuickItem*>{Item(first), Item(second), Item(third)}));
  // Shown, the second covers the first and lies under the third.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Picture().pixelColor(50, 200).name() == "#c62828"; }));
  EXPECT_EQ(Picture().pixelColor(180, 200).name(), "#2e7d32");
}

TEST_F(SceneMirrorTest, TapsReachInteractableButtonsOnly) {
  auto* save = runtime.Root().AddChild<Scene::Button>("SaveBtn");
  save->SetRect(48, 600, 984, 160);
  save->AddLabel("Guardar");
  int saves = 0;
  save->onClick.AddListener([&] { ++saves; });
  Open();
  QTest::mouseClick(&mirror->Window(), Qt::LeftButton, {}, Centre(save));
  EXPECT_EQ(saves, 1);

  save->SetInteractable(false);
  Frame();
  EXPECT_DOUBLE_EQ(Item(save)->opacity(), 0.4);
  QTest::mouseClick(&mirror->Window(), Qt::LeftButton, {}, Centre(save));
  EXPECT_EQ(saves, 1);
}

TEST_F(SceneMirrorTest, TypingSetsTheInputsTextUnlessReadOnly) {
  auto* name = runtime.Root().AddChild<Scene::InputField>("Name");
  name->SetRect(48, 200, 984, 130);
  std::vector<std::string> changes;
  name->onValueChanged.AddListener([&](const std::string& text) { changes.push_back(text); });
  auto* locked = runtime.Root().AddChild<Scene::InputField>("Locked");
  locked->SetRect(48, 400, 984, 130);
  locked->SetText("fijo");
  locked->SetReadOnly(true);
  Open();
  QTest::mouseClick(&mirror->Window(), Qt::LeftButton, {}, Centre(name));
  Type("Ana");
  EXPECT_EQ(name->Text(), "Ana");
  EXPECT_EQ(changes, (std::vector<std::string>{"A", "An", "Ana"}));
  // What the scene sets shows in the field.
  name->SetText("ana@velmora.es");
  Frame();
  EXPECT_EQ(Item(name)->property("text").toString(), QStringLiteral("ana@velmora.es"));

  QTest::mouseClick(&mirror->Window(), Qt::LeftButton, {}, Centre(locked));
  Type("x");
  EXPECT_EQ(locked->Text(), "fijo");
  EXPECT_EQ(Item(locked)->property("text").toString(), QStringLiteral("fijo"));

  // Several lines need the other component; the node keeps its item slot.
  name->SetMultiLine(true);
  Frame();
  EXPECT_TRUE(Item(name)->inherits("QQuickTextArea"));
  EXPECT_EQ(Item(name)->property("text").toString(), QStringLiteral("ana@velmora.es"));
}

// A count field keeps digits only, also when typed in the window, and a
// field holding "0" is chosen whole by the tap, so that typing replaces it.
TEST_F(SceneMirrorTest, CountFieldsKeepDigitsAndATappedZeroIsReplaced) {
  auto* count = runtime.Root().AddChild<Scene::InputField>("butanoEd");
  count->SetRect(48, 200, 984, 130);
  count->SetContentType(Scene::ContentType::Integer);
  count->SetText("0");
  Open();
  QTest::mouseClick(&mirror->Window(), Qt::LeftButton, {}, Centre(count));
  EXPECT_EQ(Item(count)->property("selectedText").toString(), QStringLiteral("0"));
  Type("4a-0");
  EXPECT_EQ(count->Text(), "40");
  EXPECT_EQ(Item(count)->property("text").toString(), QStringLiteral("40"));
  Type("1234567890");
  EXPECT_EQ(count->Text(), "401234567");
  EXPECT_EQ(Item(count)->property("text").toString(), QStringLiteral("401234567"));
}

TEST_F(SceneMirrorTest, TogglesAndDropdownsReportTheDriversChoice) {
  auto group = Scene::ToggleGroup::Create();
  auto* cash = runtime.Root().AddChild<Scene::Toggle>("Cash");
  auto* card = runtime.Root().AddChild<Scene::Toggle>("Card");
  cash->SetRect(48, 200, 400, 130);
  card->SetRect(500, 200, 400, 130);
  cash->SetGroup(group);
  card->SetGroup(group);
  cash->SetIsOn(true);
  auto* product = runtime.Root().AddChild<Scene::Dropdown>("Product");
  product->SetRect(48, 400, 984, 130);
  product->SetOptions({"Butano", "P-11", "P-35"});
  Open();
  EXPECT_TRUE(Item(cash)->property("radio").toBool());
  QTest::mouseClick(&mirror->Window(), Qt::LeftButton, {}, Centre(card));
  EXPECT_TRUE(card->IsOn());
  EXPECT_FALSE(cash->IsOn());
  Frame();
  EXPECT_TRUE(Item(card)->property("isOn").toBool());
  EXPECT_FALSE(Item(cash)->property("isOn").toBool());

  EXPECT_EQ(Item(product)->property("currentIndex").toInt(), 0);
  QMetaObject::invokeMethod(Item(product), "activated", Q_ARG(int, 2));
  EXPECT_EQ(product->Value(), 2);
  // A refused choice puts the shown one back.
  product->SetInteractable(false);
  Frame();
  QMetaObject::invokeMethod(Item(product), "activated", Q_ARG(int, 1));
  EXPECT_EQ(product->Value(), 2);
  EXPECT_EQ(Item(product)->property("currentIndex").toInt(), 2);
}

TEST_F(SceneMirrorTest, ScrollListsScrollBothWays) {
  auto* scroll = runtime.Root().AddChild<Scene::ScrollList>("List");
  scroll->SetRect(0, 0, 1080, 960);  // 400 px high
  auto* rows = scroll->AddChild<Scene::VerticalList>("Rows");
  rows->StretchTop(0, 0);
  scroll->SetContent(rows);
  for (int i = 0; i < 30; ++i) rows->AddChild<Scene::Image>("Row" + std::to_string(i))->SetHeight(96);
  Open();
  QQuickItem* flick = Item(scroll);
  // 30 rows of 96 units: 1200 px of content in a 400 px viewport.
  EXPECT_DOUBLE_EQ(flick->property("contentHeight").toDouble(), 30 * 96 * kUnit);
  EXPECT_DOUBLE_EQ(flick->property("contentY").toDouble(), 0);
  // The driver scrolls to the middle...
  flick->setProperty("contentY", 400.0);
  EXPECT_NEAR(scroll->VerticalPosition(), 0.5, 1e-4);
  // ...and the scene scrolls to the bottom.
  scroll->SetVerticalPosition(0);
  Frame();
  EXPECT_NEAR(flick->property("contentY").toDouble(), 800.0, 1e-6);
  // Rows are clipped to the viewport.
  EXPECT_TRUE(flick->clip());
}

// A long list holds many rows; only those near the part in view have items,
// wherever the driver or the scene scrolls to, and hidden rows have none.
TEST_F(SceneMirrorTest, ScrollListRowsHaveItemsOnlyNearWhatShows) {
  auto* scroll = runtime.Root().AddChild<Scene::ScrollList>("List");
  scroll->SetRect(0, 0, 1080, 960);  // 400 px high
  auto* rows = scroll->AddChild<Scene::VerticalList>("Rows");
  rows->StretchTop(0, 0);
  rows->SetRowTemplate<Scene::Image>("Row");
  scroll->SetContent(rows);
  std::vector<Scene::Node*> row;
  for (int i = 0; i < 200; ++i) {
    auto* image = static_cast<Scene::Image*>(rows->AddRow());
    image->SetHeight(96);
    image->SetColor(Color::Hex(i % 2 == 0 ? "#0B5CAD" : "#C62828"));
    image->AddChild<Scene::Label>("Caption", "Fila " + std::to_string(i))->Stretch();
    row.push_back(image);
  }
  Open();
  auto made = [&](int from, int to) {
    int count = 0;
    for (int i = from; i < to; ++i) count += Item(row[i]) != nullptr ? 1 : 0;
    return count;
  };
  // Ten rows show; as many again below them are ready for a swipe.
  EXPECT_EQ(made(0, 18), 18);
  EXPECT_EQ(made(25, 200), 0);
  EXPECT_LT(mirror->ItemCount(), 70u);

  // The driver swipes to the middle: rows 100 to 110 show, and are drawn.
  QQuickItem* flick = Item(scroll);
  const double range = flick->property("contentHeight").toDouble() - flick->height();
  flick->setProperty("contentY", 100 * 96 * kUnit);
  Frame();
  EXPECT_EQ(made(95, 115), 20);
  EXPECT_EQ(made(0, 80), 0);
  EXPECT_EQ(made(130, 200), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Picture().pixelColor(100, 20).name() == "#0b5cad"; }));  // row 100
  EXPECT_EQ(Picture().pixelColor(100, 60).name(), "#c62828");  // row 101
  EXPECT_EQ(Item(row[101]->Find("Caption"))->property("text").toString(), QStringLiteral("Fila 101"));

  // The scene scrolls to the bottom.
  scroll->SetVerticalPosition(0);
  Frame();
  EXPECT_NEAR(flick->property("contentY").toDouble(), range, 1e-6);
  EXPECT_EQ(made(185, 200), 15);
  EXPECT_EQ(made(0, 150), 0);

  // Hidden rows have no items; shown again, they get them back.
  rows->Clear();
  Frame();
  EXPECT_EQ(made(0, 200), 0);
  for (int i = 0; i < 3; ++i) rows->AddRow();
  scroll->ScrollToTop();
  Frame();
  EXPECT_EQ(made(0, 3), 3);
  EXPECT_EQ(made(3, 200), 0);
  EXPECT_EQ(Item(row[2]->Find("Caption"))->property("text").toString(), QStringLiteral("Fila 2"));
}

// A screen (a child of the root) hidden a while lets its items go, unless it
// is one of the last two hidden; shown again, it is drawn as before.
TEST_F(SceneMirrorTest, ScreensHiddenAWhileLoseTheirItemsButTheLastTwo) {
  std::vector<Scene::Node*> screens;
  for (const char* name : {"First", "Second", "Third", "Fourth"}) {
    auto* screen = runtime.Root().AddChild<Scene::Image>(name, Color::Hex("#2E7D32"));
    screen->SetRect(0, 0, 1080, 960);
    screen->AddChild<Scene::Label>("Caption", name)->Stretch();
    screens.push_back(screen);
  }
  Open();
  auto later = [&](double seconds) {
    runtime.Tick(seconds);
    mirror->Sync();
  };
  for (int i = 0; i < 3; ++i) {
    screens[i]->SetActive(false);
    later(1);
  }
  // Hidden only moments ago: all still there.
  for (Scene::Node* screen : screens) EXPECT_NE(Item(screen), nullptr) << screen->Name();
  later(SceneMirror::kScreenReleaseSeconds);
  EXPECT_EQ(Item(screens[0]), nullptr);
  EXPECT_EQ(Item(screens[0]->Find("Caption")), nullptr);
  EXPECT_NE(Item(screens[1]->Find("Caption")), nullptr);
  EXPECT_NE(Item(screens[2]->Find("Caption")), nullptr);

  // The first comes back in its place, under the others; now the second is
  // the oldest of three hidden.
  screens[3]->SetActive(false);
  screens[0]->SetActive(true);
  Frame();
  ASSERT_NE(Item(screens[0]), nullptr);
  EXPECT_EQ(Item(screens[0]->Find("Caption"))->property("text").toString(), QStringLiteral("First"));
  const QList<QQuickItem*> stacked = Item(&runtime.Root())->childItems();
  EXPECT_LT(stacked.indexOf(Item(screens[0])), stacked.indexOf(Item(screens[2])));
  EXPECT_EQ(Item(screens[1]), nullptr);
  EXPECT_NE(Item(screens[3]), nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Picture().pixelColor(100, 100).name() == "#2e7d32"; }));
}

TEST_F(SceneMirrorTest, ImagesDrawColoursFillsAndPictures) {
  auto* bar = runtime.Root().AddChild<Scene::Image>("Bar", Color::Hex("#0B5CAD"));
  bar->SetRect(0, 0, 1080, 240);
  bar->SetFillAmount(0.25f);
  auto* ring = runtime.Root().AddChild<Scene::Image>("Ring", Color::Hex("#C62828"));
  ring->SetRect(240, 480, 600, 600);
  ring->SetCornerRadius(300);
  ring->SetFillDirection(Scene::FillDirection::Clockwise);
  ring->SetFillAmount(0.75f);
  auto picture = std::make_shared<Platform::Image>();
  picture->width = 2;
  picture->height = 2;
  picture->rgba = {0, 200, 0, 255, 0, 200, 0, 255, 0, 200, 0, 255, 0, 200, 0, 255};
  auto* photo = runtime.Root().AddChild<Scene::Image>("Photo");
  photo->SetRect(0, 1440, 240, 240);
  photo->SetTexture(picture);
  Open();
  // The canvas that draws the sector paints on a later frame.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Picture().pixelColor(Centre(ring) + QPoint(60, 0)).name() == "#c62828"; }));
  const QImage image = Picture();
  // The bar keeps its left quarter.
  EXPECT_EQ(image.pixelColor(50, 50).name(), "#0b5cad");
  EXPECT_NE(image.pixelColor(200, 50).name(), "#0b5cad");
  // Three quarters of the disc, clockwise from 12 o'clock: the top-left
  // quarter is missing.
  const QPoint centre = Centre(ring);
  EXPECT_EQ(image.pixelColor(centre + QPoint(60, 0)).name(), "#c62828");
  EXPECT_EQ(image.pixelColor(centre + QPoint(0, 60)).name(), "#c62828");
  EXPECT_NE(image.pixelColor(centre + QPoint(-40, -40)).name(), "#c62828");
  EXPECT_EQ(image.pixelColor(Centre(photo)).name(), "#00c800");
}

// The layouts and their checks measure texts with the scene's metric: it
// must be what the labels really take, and a label that elides must end in
// "…" within its box.
TEST_F(SceneMirrorTest, LabelsTakeTheRoomTheScenesMetricSaysAndKeepToTheirBox) {
  const char* texts[] = {"4821 KLM · Iveco Daily 35C15, caja abierta", "99999,99 €", "iiiiiiii", "WWWWWWWW",
                         "Actualizado a las 08:15"};
  std::vector<Scene::Label*> labels;
  for (const char* text : texts) {
    for (float size : {32.0f, 36.0f, 44.0f, 60.0f, 84.0f}) {
      for (bool bold : {false, true}) {
        auto* label = runtime.Root().AddChild<Scene::Label>("Measured", text);
        label->SetRect(0, 0, 4000, 200);
        label->SetFontSize(size);
        label->SetBold(bold);
        label->SetWrap(false);
        labels.push_back(label);
      }
    }
  }
  auto* cut = runtime.Root().AddChild<Scene::Label>("Cut", "4821 KLM · Iveco Daily 35C15, caja abierta");
  cut->SetRect(0, 400, 500, 60);
  cut->SetWrap(false);
  cut->SetElide(true);
  auto* amount = runtime.Root().AddChild<Scene::Label>("Amount", "1234567,89 €");
  amount->SetRect(0, 500, 400, 120);
  amount->SetFontSize(96);
  amount->SetBold(true);
  amount->SetWrap(false);
  amount->SetShrinkToFit(true);
  Open();
  for (const Scene::Label* label : labels) {
    const double drawn = Item(label)->property("contentWidth").toDouble() / kUnit;
    const double metric = Scene::TextMetrics::Width(label->Text(), label->FontSize(), label->Bold());
    // Within the rounding of the font to whole pixels.
    EXPECT_NEAR(drawn / metric, 1.0, 0.03) << label->Text() << " at " << label->FontSize();
    const double lineHeight = Item(label)->property("contentHeight").toDouble() / kUnit;
    EXPECT_LE(lineHeight, Scene::TextMetrics::LineHeight(label->FontSize()) + 0.5) << label->FontSize();
  }
  EXPECT_TRUE(Item(cut)->property("truncated").toBool());
  EXPECT_LE(Item(cut)->property("contentWidth").toDouble(), Item(cut)->width());
  // A number is never cut: it is drawn smaller.
  EXPECT_FALSE(Item(amount)->property("truncated").toBool());
  EXPECT_LE(Item(amount)->property("contentWidth").toDouble(), Item(amount)->width());
  EXPECT_GT(Item(amount)->property("contentWidth").toDouble(), Item(amount)->width() * 0.8) << "no smaller than needed";
}

TEST_F(SceneMirrorTest, ScreenshotIsThePictureOfTheWindow) {
  runtime.Root().AddChild<Scene::Image>("Band", Color::Hex("#0B5CAD"))->SetRect(0, 0, 1080, 480);
  Open();
  // A folder of its own: runs of this test side by side never share the file.
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string file = folder.filePath(QStringLiteral("screenshot.png")).toStdString();
  std::string error;
  ASSERT_TRUE(mirror->Screenshot(file, error)) << error;
  QImage image(QString::fromStdString(file));
  EXPECT_EQ(image.size(), QSize(450, 800));
  EXPECT_EQ(image.pixelColor(10, 10).name(), "#0b5cad");
  EXPECT_FALSE(mirror->Screenshot("/nonexistent-folder/x.png", error));
  EXPECT_EQ(error, "cannot write /nonexistent-folder/x.png");
}

}  // namespace
}  // namespace Velmora::App

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  QQuickStyle::setStyle(QStringLiteral("Basic"));
  QGuiApplication app(argc, argv);
  Velmora::App::LoadAppFonts(Velmora::NullLog::Instance());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
