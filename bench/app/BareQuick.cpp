// The yardstick of the app's start-up: a bare Qt Quick program with one
// rectangle and a text, drawn the way the app draws (software renderer,
// Basic style, a 450 x 800 window). It writes "first frame" and its peak
// memory so far in kB on stdout after its first render pass, and quits.

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

long PeakKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  QQuickStyle::setStyle(QStringLiteral("Basic"));
  QGuiApplication app(argc, argv);
  QQuickWindow window;
  window.resize(450, 800);
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData(R"(
import QtQuick
Rectangle {
  anchors.fill: parent
  color: "#F4F6F8"
  Text { anchors.centerIn: parent; text: "Velmora"; font.family: "DejaVu Sans"; font.pixelSize: 32 }
})",
                    QUrl());
  auto* root = qobject_cast<QQuickItem*>(component.create());
  if (root == nullptr) {
    std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
    return 1;
  }
  root->setParentItem(window.contentItem());
  QObject::connect(&window, &QQuickWindow::afterRendering, &app, [&] {
    std::printf("first frame %ld\n", PeakKb());
    std::fflush(stdout);
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
  }, Qt::DirectConnection);
  window.show();
  return app.exec();
}
