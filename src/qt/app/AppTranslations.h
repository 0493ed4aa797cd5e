#pragma once

#include <QString>

#include "core/Log.h"

class QCoreApplication;

namespace Velmora::App {

// Qt's own texts in the dialogs it draws for the app (the image file
// chooser: "Abrir", "Cancelar") in Spanish, as the rest of the app: Qt's
// Spanish translations from `folder` (Qt's translations folder by default),
// then the app's own for the texts the installed ones lack. A file that is
// missing is a log line; the dialogs then keep Qt's English.
void InstallSpanishTranslations(QCoreApplication& app, Log& log, const QString& folder = {});

}  // namespace Velmora::App
