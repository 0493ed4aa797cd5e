#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtGlobal>

#include "qt/platform/RendererChoice.h"

namespace Velmora::QtPlatform {

// The software renderer draws the same everywhere, with or without a GPU or
// a display; QT_QUICK_BACKEND still chooses another.
void RendererChoice::Apply() {
  if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  }
}

}  // namespace Velmora::QtPlatform
