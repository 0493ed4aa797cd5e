#include "qt/app/AppTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace Velmora::App {
namespace {

// Debian's Qt 6.4 Spanish has no text for these two of Qt Quick's own file
// dialog (context "FileDialog", as its QML file is named).
class FileDialogTranslator final : public QTranslator {
 public:
  using QTranslator::QTranslator;

  QString translate(const char* context, const char* sourceText, const char* = nullptr, int = -1) const override {
    if (qstrcmp(context, "FileDialog") != 0) return {};
    if (qstrcmp(sourceText, "Filter") == 0) return QStringLiteral("Filtro");
    if (qstrcmp(sourceText, "File name") == 0) return QStringLiteral("Nombre de archivo");
    return {};
  }
  bool isEmpty() const override { return false; }
};

}  // namespace

void InstallSpanishTranslations(QCoreApplication& app, Log& log, const QString& folder) {
  const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
  for (const char* name : {"qtbase_es", "qtdeclarative_es", "qtmultimedia_es"}) {
    auto* translator = new QTranslator(&app);
    if (translator->load(QString::fromLatin1(name), from)) {
      QCoreApplication::installTranslator(translator);
    } else {
      log.Warning("Qt translation not found (install qt6-translations-l10n): " + from.toStdString() + "/" + name +
                  ".qm");
      delete translator;
    }
  }
  // Installed last, so asked first; it answers only its own two texts.
  QCoreApplication::installTranslator(new FileDialogTranslator(&app));
}

}  // namespace Velmora::App
