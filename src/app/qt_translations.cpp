#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kawax::app {
namespace {

bool Install(QCoreApplication& app, const QLocale& locale) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

}  // namespace

bool InstallQtTranslations(QCoreApplication& app) {
  const QLocale system = QLocale::system();
  const bool system_loaded = Install(app, system);
  if (system.language() == QLocale::Japanese) return system_loaded;
  // Installed last, so asked first.
  return Install(app, QLocale(QLocale::Japanese, QLocale::Japan));
}

}  // namespace kawax::app
