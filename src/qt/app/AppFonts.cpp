/*
 * Registers the font files with Qt, then sets the default font whether or not they loaded.
 */
#include "qt/app/AppFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>

namespace Velmora::App {

bool LoadAppFonts(Log& log) {
  static const char* const kFiles[] = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
  };
  bool all = true;
  for (const char* file : kFiles) {
    // A negative id means failure. The loop goes on, so each missing file gets its own warning.
    if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0) {
      log.Warning(std::string("Font not loaded (install fonts-dejavu-core): ") + file);
      all = false;
    }
  }
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  QGuiApplication::setFont(font);
  return all;
}

}  // namespace Velmora::App
