// Qt's own dialogs speak Japanese once the program has loaded Qt's translations:
// no button, label, group, tab or tool of the print, page set-up, print preview and
// file dialogs is left in English.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTabWidget>

#include "app/qt_translations.h"

namespace kawax::app {
namespace {

// Texts in English: Latin letters and no Japanese. Names that stay as they are
// ("OK", paper sizes in the combo boxes, which are not looked at) do not count.
std::string EnglishTexts(QWidget& dialog) {
  QStringList texts;
  auto look = [&](const QString& text) {
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]{2,}"));
    static const QRegularExpression japanese(
        QStringLiteral("[\\x{3000}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
    QString plain = text;
    plain.remove(QLatin1Char('&'));
    if (plain == QStringLiteral("OK")) return;
    if (plain.contains(latin) && !plain.contains(japanese)) texts << plain;
  };
  dialog.show();
  QApplication::processEvents();
  look(dialog.windowTitle());
  for (auto* w : dialog.findChildren<QAbstractButton*>()) look(w->text());
  for (auto* w : dialog.findChildren<QLabel*>()) look(w->text());
  for (auto* w : dialog.findChildren<QGroupBox*>()) look(w->title());
  for (auto* w : dialog.findChildren<QTabWidget*>()) {
    for (int i = 0; i < w->count(); ++i) look(w->tabText(i));
  }
  for (auto* a : dialog.findChildren<QAction*>()) {
    look(a->text());
    look(a->toolTip());
  }
  dialog.hide();
  return texts.join(QStringLiteral(" | ")).toStdString();
}

TEST(QtDialogs, SpeakJapanese) {
  ASSERT_TRUE(InstallQtTranslations(*QApplication::instance()))
      << "Qt's Japanese translations (qt6-translations-l10n) are not installed";
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog print(&printer);
  print.setMinMax(1, 8);
  print.setOption(QAbstractPrintDialog::PrintPageRange, true);
  EXPECT_EQ(EnglishTexts(print), "");
  QPageSetupDialog setup(&printer);
  EXPECT_EQ(EnglishTexts(setup), "");
  QPrintPreviewDialog preview(&printer);
  EXPECT_EQ(EnglishTexts(preview), "");
  QFileDialog file;
  file.setOption(QFileDialog::DontUseNativeDialog);
  file.setAcceptMode(QFileDialog::AcceptSave);
  EXPECT_EQ(EnglishTexts(file), "");
}

}  // namespace
}  // namespace kawax::app
