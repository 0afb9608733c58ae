// One QApplication for every GUI test, on the off-screen platform, with its
// settings in a private folder so that the recent-file list of a user is untouched.
// ctest runs every test in a process of its own, several at once: each process
// needs a settings file of its own, or one test's recent files show up in another's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "view/fonts.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  // Qt's test mode keeps settings under $HOME/.qttest whatever XDG_CONFIG_HOME says,
  // so the home folder itself must be private to the process.
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(QStringLiteral("config")).toUtf8());
  qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  kawax::view::InstallFontSubstitutions();
  QApplication::setFont(kawax::view::FormFont());
  return RUN_ALL_TESTS();
}
