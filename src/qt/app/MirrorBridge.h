#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <functional>

class QJSEngine;
class QQmlEngine;
class QString;

namespace Velmora::App {

// Where the mirror's items send what the user does, by node id.
class MirrorInput {
 public:
  virtual ~MirrorInput() = default;
  virtual void Tap(std::uint64_t id) = 0;
  virtual void Typed(std::uint64_t id, const QString& text) = 0;
  virtual void Selected(std::uint64_t id, int index) = 0;
  virtual void Toggled(std::uint64_t id, bool on) = 0;
  virtual void Scrolled(std::uint64_t id, double position) = 0;
};

// The one object the mirror's QML items see (the singleton `Mirror` of the
// module Velmora.Mirror, one per engine): the scale from scene units to
// window pixels and the letterbox offset, and the calls that carry user
// input back to the scene.
class MirrorBridge final : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(Mirror)
  QML_SINGLETON
  Q_PROPERTY(qreal unit READ Unit NOTIFY geometryChanged)
  Q_PROPERTY(qreal offsetX READ OffsetX NOTIFY geometryChanged)
  Q_PROPERTY(qreal offsetY READ OffsetY NOTIFY geometryChanged)

 public:
  explicit MirrorBridge(MirrorInput& input, QObject* parent = nullptr);

  // Makes this the `Mirror` of the engine's items; call before any of them
  // is made. The engine does not own it.
  void Attach(QQmlEngine& engine);
  // The engine's bridge, for the QML type system.
  static MirrorBridge* create(QQmlEngine* engine, QJSEngine* scriptEngine);

  // Fits the 1080 x 1920 scene inside the window, centred, one scale for
  // both axes.
  void FitWindow(qreal width, qreal height);

  qreal Unit() const { return _unit; }
  qreal OffsetX() const { return _offsetX; }
  qreal OffsetY() const { return _offsetY; }

  Q_INVOKABLE void tap(double id);
  Q_INVOKABLE void typed(double id, const QString& text);
  Q_INVOKABLE void selected(double id, int index);
  Q_INVOKABLE void toggled(double id, bool on);
  Q_INVOKABLE void scrolled(double id, double position);
  // The viewfinder's buttons, and the file chooser's answer (empty: none).
  Q_INVOKABLE void viewfinderAnswered(bool capture);
  Q_INVOKABLE void fileChosen(const QUrl& file);

  void OnViewfinderAnswer(std::function<void(bool capture)> handler) { _viewfinderAnswer = std::move(handler); }
  void OnFileChosen(std::function<void(const QUrl& file)> handler) { _fileChosen = std::move(handler); }

 signals:
  void geometryChanged();

 private:
  static std::uint64_t IdOf(double id);

  MirrorInput& _input;
  std::function<void(bool)> _viewfinderAnswer;
  std::function<void(const QUrl&)> _fileChosen;
  qreal _unit = 1;
  qreal _offsetX = 0;
  qreal _offsetY = 0;
};

}  // namespace Velmora::App
