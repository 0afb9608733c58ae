// kawax: the desktop program. Opens the survey named on the command line, if any.
#include <QApplication>
#include <QStringList>

#include "app/main_frame.h"
#include "app/qt_translations.h"
#include "ui/icons.h"
#include "view/fonts.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kawax"));
  QApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
  QApplication::setWindowIcon(kawax::ui::ApplicationIcon());
  kawax::app::InstallQtTranslations(app);
  kawax::view::InstallFontSubstitutions();
  QApplication::setFont(kawax::view::FormFont());

  kawax::app::CMainFrame frame;
  const QStringList args = QApplication::arguments();
  if (args.size() > 1 && !frame.OpenFile(args.at(1))) {
    return 1;  // a file named on the command line that cannot be opened ends the start
  }
  frame.show();
  return QApplication::exec();
}
