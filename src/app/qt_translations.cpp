#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>
#include <utility>

namespace kawax::app {
namespace {

// The few texts of Qt's print dialog that its Japanese catalog lacks (Qt 6.4).
// Installed first, so that it is asked last: only when no catalog has the text.
class MissingQtTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* /*context*/, const char* source, const char* /*disambiguation*/,
                    int /*n*/) const override {
    static const std::pair<const char*, const char*> kTexts[] = {
        {"Pages", "ページ指定"},           {"Double Sided Printing", "両面印刷"}, {"Off", "なし"},
        {"Long side binding", "長辺とじ"}, {"Short side binding", "短辺とじ"},
    };
    for (const auto& [english, japanese] : kTexts) {
      if (std::strcmp(source, english) == 0) return QString::fromUtf8(japanese);
    }
    return {};
  }
};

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
  QCoreApplication::installTranslator(new MissingQtTexts(&app));
  const QLocale system = QLocale::system();
  const bool system_loaded = Install(app, system);
  if (system.language() == QLocale::Japanese) return system_loaded;
  // Installed last, so asked first.
  return Install(app, QLocale(QLocale::Japanese, QLocale::Japan));
}

}  // namespace kawax::app
