/*
 * Asks for an image file through a QML dialog and hands the chosen path to a callback. Choose
 * makes the dialog on first use, stores the callback and opens the dialog; the bridge's answer
 * then runs that callback once. The mirror must outlive this object, whose destructor unhooks it
 * from the bridge.
 */
#include "qt/app/MirrorImageChooser.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QVariant>

#include "qt/app/MirrorBridge.h"
#include "qt/app/SceneMirror.h"

namespace Velmora::App {

MirrorImageChooser::MirrorImageChooser(SceneMirror& mirror) : _mirror(mirror) {
  _mirror.Bridge().OnFileChosen([this](const QUrl& file) {
    // Taken out of the member before the call, so that the callback may itself call Choose.
    auto chosen = std::move(_chosen);
    _chosen = nullptr;
    // A file that is not local gives an empty path.
    if (chosen) chosen(file.isLocalFile() ? file.toLocalFile().toStdString() : std::string());
  });
}

MirrorImageChooser::~MirrorImageChooser() { _mirror.Bridge().OnFileChosen(nullptr); }

void MirrorImageChooser::Choose(std::function<void(const std::string& path)> chosen) {
  if (_dialog == nullptr) {
    _dialog = _mirror.CreateWindowObject(QStringLiteral("FileChooser.qml"));
    if (_dialog != nullptr) {
      _dialog->setProperty("parentWindow", QVariant::fromValue(static_cast<QWindow*>(&_mirror.Window())));
      QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
      if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
      _dialog->setProperty("currentFolder", QUrl::fromLocalFile(folder));
    }
  }
  if (_dialog == nullptr) {
    // Nothing to choose with: as if the driver had backed out.
    QTimer::singleShot(0, _mirror.Window().contentItem(), [chosen = std::move(chosen)] {
      if (chosen) chosen({});
    });
    return;
  }
  _chosen = std::move(chosen);
  QMetaObject::invokeMethod(_dialog, "open");
}

}  // namespace Velmora::App
