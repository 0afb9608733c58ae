// Renders the main window with a survey into a PNG, without a display:
//   kawax-screenshot SURVEY OUT.png [SECTION]
#include <QApplication>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>

#include "app/main_frame.h"
#include "session/display_range.h"
#include "view/fonts.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kawax-screenshot SURVEY OUT.png [SECTION]\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  kawax::view::InstallFontSubstitutions();
  QApplication::setFont(kawax::view::FormFont());
  kawax::app::CMainFrame frame;
  if (!frame.OpenFile(QString::fromLocal8Bit(argv[1]))) return 1;
  if (argc > 3) {
    kawax::ViewState& view = frame.view_state();
    view.current.section = std::atoi(argv[3]);
    kawax::ResetDisplayRange(frame.document().survey(), view);
    kawax::AnalyseCurrentSection(frame.document(), view, frame.user_interface());
    frame.RefreshCommands();
  }
  frame.resize(1000, 700);
  frame.show();
  QApplication::processEvents();
  if (frame.view_state().current.section >= 1) frame.user_interface().Redraw();
  QApplication::processEvents();
  if (!frame.grab().save(QString::fromLocal8Bit(argv[2]), "PNG")) return 1;
  return 0;
}
