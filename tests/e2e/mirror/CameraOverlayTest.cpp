// The camera's pieces in the mirror's window (offscreen): the viewfinder
// over the scene with its frames and buttons, the image file chooser, and
// the run-time choice of camera.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>
#include <optional>
#include <vector>

#include "core/Log.h"
#include "platform/Camera.h"
#include "platform/fakes/CapturingLog.h"
#include "qt/app/AppCamera.h"
#include "qt/app/AppTranslations.h"
#include "qt/app/MirrorBridge.h"
#include "qt/app/MirrorImageChooser.h"
#include "qt/app/MirrorViewfinder.h"
#include "qt/app/SceneMirror.h"
#include "qt/platform/DeviceLibrary.h"
#include "qt/platform/ScriptedCamera.h"
#include "scene/Image.h"
#include "scene/Runtime.h"

namespace Velmora::App {
namespace {

class CameraOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime.Root().AddChild<Scene::Image>("Background")->Stretch();
    mirror = std::make_unique<SceneMirror>(runtime, NullLog::Instance(), 450, 800);
    ASSERT_TRUE(mirror->IsReady());
    mirror->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mirror->Window()));
    runtime.Tick(1.0 / 60);
    mirror->Sync();
  }
  QPoint CentreOf(QQuickItem* overlay, const char* name) {
    auto* child = overlay->findChild<QQuickItem*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    if (child == nullptr) return {};
    return child->mapRectToScene(QRectF(0, 0, child->width(), child->height())).center().toPoint();
  }
  void Click(QPoint at) { QTest::mouseClick(&mirror->Window(), Qt::LeftButton, {}, at); }

  Scene::Runtime runtime;
  std::unique_ptr<SceneMirror> mirror;
};

TEST_F(CameraOverlayTest, ViewfinderShowsTheFramesOverTheSceneAndAnswersItsButtons) {
  MirrorViewfinder finder(*mirror);
  std::vector<bool> answers;
  finder.Open([&](bool capture) { answers.push_back(capture); });
  QQuickItem* overlay = finder.Item();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->isVisible());

  QImage frame(640, 480, QImage::Format_RGB32);
  frame.fill(QColor(220, 20, 20));
  finder.ShowFrame(frame);
  const QPoint middle = CentreOf(overlay, "Frame");
  EXPECT_TRUE(QTest::qWaitFor([&] { return mirror->Window().grabWindow().pixelColor(middle) == QColor(220, 20, 20); }));

  Click(CentreOf(overlay, "CaptureButton"));
  Click(CentreOf(overlay, "CancelButton"));
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));

  finder.Close();
  EXPECT_FALSE(overlay->isVisible());
  EXPECT_NE(mirror->Window().grabWindow().pixelColor(middle), QColor(220, 20, 20));
  Click(CentreOf(overlay, "CaptureButton"));
  EXPECT_EQ(answers.size(), 2u) << "a closed viewfinder answers nothing";
}

TEST_F(CameraOverlayTest, ChooserHandsBackTheChosenFileOrNothing) {
  QTemporaryDir dir;
  const QString file = dir.filePath("recibo.png");
  ASSERT_TRUE(QImage(40, 30, QImage::Format_RGB32).save(file));
  MirrorImageChooser chooser(*mirror);

  std::optional<std::string> chosen;
  chooser.Choose([&](const std::string& path) { chosen = path; });
  QObject* dialog = chooser.Dialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->property("visible").toBool(); }));
  EXPECT_FALSE(chosen.has_value());
  // What the dialog's accepted handler hands over (the built-in dialog
  // picks its file from its own list, which a test cannot point at).
  mirror->Bridge().fileChosen(QUrl::fromLocalFile(file));
  ASSERT_TRUE(QTest::qWaitFor([&] { return chosen.has_value(); }));
  EXPECT_EQ(*chosen, file.toStdString());

  chosen.reset();
  chooser.Choose([&](const std::string& path) { chosen = path; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->property("visible").toBool(); }));
  QMetaObject::invokeMethod(dialog, "reject");  // through the QML handler
  ASSERT_TRUE(QTest::qWaitFor([&] { return chosen.has_value(); }));
  EXPECT_EQ(*chosen, "");
}

// Qt's own file dialog draws texts of its own: they read in Spanish, from
// Qt's translations and the app's own for the two those lack.
TEST_F(CameraOverlayTest, TheChoosersOwnTextsAreSpanish) {
  Fakes::CapturingLog log;
  InstallSpanishTranslations(*QCoreApplication::instance(), log);
  EXPECT_EQ(log.All(), "") << "every translation file is there";
  MirrorImageChooser chooser(*mirror);
  chooser.Choose([](const std::string&) {});
  QObject* dialog = chooser.Dialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->property("visible").toBool(); }));

  // Every item the window draws, the dialog's popup among them.
  QStringList texts;
  std::vector<QQuickItem*> items{mirror->Window().contentItem()};
  while (!items.empty()) {
    QQuickItem* item = items.back();
    items.pop_back();
    const QVariant text = item->property("text");
    if (text.isValid() && !text.toString().isEmpty()) texts << text.toString();
    for (QQuickItem* child : item->childItems()) items.push_back(child);
  }
  for (const char* expected : {"Abrir", "Cancelar", "Filtro", "Nombre de archivo"}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected << " in " << texts.join(" | ").toStdString();
  }
  for (const char* english : {"Open", "Cancel", "Filter", "File name"}) {
    EXPECT_FALSE(texts.contains(QString::fromLatin1(english))) << english;
  }
  QMetaObject::invokeMethod(dialog, "reject");

  // Without the files only the log says so.
  Fakes::CapturingLog missing;
  InstallSpanishTranslations(*QCoreApplication::instance(), missing, QStringLiteral("/nonexistent-translations"));
  EXPECT_TRUE(missing.Has(Fakes::CapturingLog::Level::Warning,
                          "Qt translation not found (install qt6-translations-l10n): "
                          "/nonexistent-translations/qtdeclarative_es.qm"))
      << missing.All();
}

TEST_F(CameraOverlayTest, TheCameraIsChosenAtRunTime) {
  struct Case {
    const char* name;
    bool automation;
    CameraOption camera;
    bool window;
    bool present;
    bool scripted;
  };
  const Case cases[] = {
      // Automation scripts the camera, which starts with no camera at all.
      {"automation", true, CameraOption::Auto, true, false, true},
      {"automation without a window", true, CameraOption::Auto, false, false, true},
      // --camera none: the forms say the device has no camera.
      {"none", false, CameraOption::None, true, false, false},
      {"no window to show a camera in", false, CameraOption::Auto, false, false, false},
      // The chooser, or the device camera where there is one: both present.
      {"files", false, CameraOption::Files, true, true, false},
      {"auto", false, CameraOption::Auto, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppOptions options;
    options.automation = c.automation;
    options.camera = c.camera;
    QtPlatform::DeviceLibrary devices(NullLog::Instance());
    AppCamera camera(options, c.window ? mirror.get() : nullptr, devices, NullLog::Instance());
    EXPECT_EQ(camera.Camera().IsPresent(), c.present);
    EXPECT_FALSE(camera.Camera().IsBusy());
    EXPECT_EQ(camera.Scripted() != nullptr, c.scripted);
    // Nothing of the device library until a picture is asked for.
    EXPECT_FALSE(devices.IsLoaded());
  }
}

// The device's camera is looked for at the first picture, in the device
// library; a machine without one gets the image chooser then.
TEST_F(CameraOverlayTest, TheDevicesCameraIsLookedForAtTheFirstPicture) {
  AppOptions options;
  QtPlatform::DeviceLibrary devices(NullLog::Instance());
  AppCamera camera(options, mirror.get(), devices, NullLog::Instance());
  std::optional<std::string> taken;
  camera.Camera().TakePicture(2048, [&](const std::string& path) { taken = path; });
  ASSERT_TRUE(devices.IsLoaded());
  if (devices.Module()->HasCamera()) GTEST_SKIP() << "this machine has a camera";
  EXPECT_TRUE(camera.Camera().IsBusy());  // the chooser is open
  mirror->Bridge().fileChosen(QUrl());
  ASSERT_TRUE(QTest::qWaitFor([&] { return taken.has_value(); }));
  EXPECT_EQ(*taken, "");
  EXPECT_FALSE(camera.Camera().IsBusy());
}

}  // namespace
}  // namespace Velmora::App
