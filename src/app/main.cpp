// kawax: the desktop program. Opens the survey named on the command line, if any.
#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <cstring>

#include "app/main_window.h"
#include "app/qt_translations.h"
#include "kawax_version.h"
#include "ui/icons.h"
#include "view/fonts.h"

namespace {

// --version and --help are answered before Qt starts, so that they work without
// a display (over ssh, in scripts, in a bug report).
bool AnswerInformationOption(int argc, char** argv, int& status) {
  if (argc != 2) return false;
  if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("kawax %s\n", kawax::kVersion);
  } else if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    std::printf(
        "usage: kawax [SURVEY]\n"
        "       kawax --version\n\n"
        "Opens the desktop program for river cross-section surveys, with the native\n"
        "survey file SURVEY when one is given. Qt's own options (-platform NAME,\n"
        "-style NAME ...) are accepted as well. kawax-cli runs every command\n"
        "without a window.\n");
  } else {
    return false;
  }
  status = 0;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  if (AnswerInformationOption(argc, argv, status)) return status;

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kawax"));
  QApplication::setApplicationVersion(QString::fromLatin1(kawax::kVersion));
  QApplication::setOrganizationName(QStringLiteral("Local AppWizard-Generated Applications"));
  QApplication::setDesktopFileName(QStringLiteral("io.github.kawax.Kawax"));
  QApplication::setWindowIcon(kawax::ui::ApplicationIcon());
  // Qt's own texts (standard buttons, the file and print dialogs) in Japanese like
  // every other word on screen, whatever the user's locale is.
  kawax::app::InstallQtTranslations(app);
  kawax::view::InstallFontSubstitutions();
  QApplication::setFont(kawax::view::FormFont());

  kawax::app::MainWindow frame;
  const QStringList args = QApplication::arguments();
  if (args.size() > 1 && !frame.OpenFile(args.at(1))) {
    return 1;  // a file named on the command line that cannot be opened ends the start
  }
  frame.show();
  return QApplication::exec();
}
