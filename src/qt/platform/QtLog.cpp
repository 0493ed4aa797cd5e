/*
 * Converts each line from UTF-8 and sends it to the Qt message stream of its severity; noquote
 * keeps added quotes and escapes out of the output.
 */
#include "qt/platform/QtLog.h"

#include <QDebug>

#include "qt/platform/QtStrings.h"

namespace Velmora::QtPlatform {

void QtLog::Info(std::string_view line) { qInfo().noquote() << ToQString(line); }

void QtLog::Warning(std::string_view line) { qWarning().noquote() << ToQString(line); }

void QtLog::Error(std::string_view line) { qCritical().noquote() << ToQString(line); }

}  // namespace Velmora::QtPlatform
