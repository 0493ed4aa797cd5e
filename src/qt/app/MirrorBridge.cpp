/*
 * Links the QML items to the scene in both directions. Attach stores the bridge on the engine,
 * where create finds it again for the singleton. FitWindow publishes scale and offsets, and the
 * invokable calls pass input on to MirrorInput or to the handlers that are set.
 */
#include "qt/app/MirrorBridge.h"

#include <QQmlEngine>
#include <QString>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "scene/Runtime.h"

namespace Velmora::App {

namespace {
const char* const kEngineProperty = "velmoraMirrorBridge";
}  // namespace

MirrorBridge::MirrorBridge(MirrorInput& input, QObject* parent) : QObject(parent), _input(input) {}

void MirrorBridge::Attach(QQmlEngine& engine) {
  // Keeps the engine from deleting an object that C++ owns.
  QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
  engine.setProperty(kEngineProperty, QVariant::fromValue(static_cast<QObject*>(this)));
}

MirrorBridge* MirrorBridge::create(QQmlEngine* engine, QJSEngine*) {
  return qobject_cast<MirrorBridge*>(engine->property(kEngineProperty).value<QObject*>());
}

void MirrorBridge::FitWindow(qreal width, qreal height) {
  // A 540 x 1200 window gives min(0.5, 0.625) = 0.5, with offsets 0 and 120. The lower bound keeps
  // the scale above zero for an empty window.
  const qreal unit = std::max<qreal>(0.01, std::min(width / Scene::Runtime::kReferenceWidth,
                                                    height / Scene::Runtime::kReferenceHeight));
  const qreal offsetX = std::floor((width - Scene::Runtime::kReferenceWidth * unit) / 2);
  const qreal offsetY = std::floor((height - Scene::Runtime::kReferenceHeight * unit) / 2);
  // Without a change no signal goes out, so bindings are not evaluated again.
  if (unit == _unit && offsetX == _offsetX && offsetY == _offsetY) return;
  _unit = unit;
  _offsetX = offsetX;
  _offsetY = offsetY;
  emit geometryChanged();
}

// QML numbers are doubles; zero, negatives and NaN all become id 0.
std::uint64_t MirrorBridge::IdOf(double id) { return id > 0 ? static_cast<std::uint64_t>(id) : 0; }

void MirrorBridge::tap(double id) { _input.Tap(IdOf(id)); }

void MirrorBridge::typed(double id, const QString& text) { _input.Typed(IdOf(id), text); }

void MirrorBridge::selected(double id, int index) { _input.Selected(IdOf(id), index); }

void MirrorBridge::toggled(double id, bool on) { _input.Toggled(IdOf(id), on); }

void MirrorBridge::scrolled(double id, double position) { _input.Scrolled(IdOf(id), position); }

void MirrorBridge::viewfinderAnswered(bool capture) {
  if (_viewfinderAnswer) _viewfinderAnswer(capture);
}

void MirrorBridge::fileChosen(const QUrl& file) {
  if (_fileChosen) _fileChosen(file);
}

}  // namespace Velmora::App
