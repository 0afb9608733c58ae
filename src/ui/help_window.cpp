/*
 * Finds the user guide and shows it in a top-level text browser. UserGuidePath tries the installed
 * copy relative to the executable's folder first, then a source path fixed at build time. Open
 * loads a readable path and takes the window title from the document.
 */
#include "ui/help_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "view/fonts.h"

namespace kawax::ui {

QString UserGuidePath() {
  const QString installed = QDir(QCoreApplication::applicationDirPath())
                                .filePath(QStringLiteral("../share/doc/kawax/guide/index.html"));
  // The canonical path resolves the "..", turning
  // /opt/kawax/bin/../share/doc/kawax/guide/index.html into
  // /opt/kawax/share/doc/kawax/guide/index.html.
  if (QFileInfo::exists(installed)) return QFileInfo(installed).canonicalFilePath();
#ifdef KAWAX_SOURCE_GUIDE
  // Not installed: the guide of the source tree the program was built from.
  const QString source = QStringLiteral(KAWAX_SOURCE_GUIDE);
  if (QFileInfo::exists(source)) return source;
#endif
  return {};
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("Kawax ﾍﾙﾌﾟ"));
  setFont(view::FormFont());
  browser_ = new QTextBrowser(this);
  browser_->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(860, 720);
}

bool HelpWindow::Open(const QString& path) {
  if (path.isEmpty() || !QFileInfo(path).isReadable()) return false;
  browser_->setSource(QUrl::fromLocalFile(path));
  // A guide without a title leaves the window title unchanged.
  if (!browser_->documentTitle().isEmpty()) {
    setWindowTitle(browser_->documentTitle() + QStringLiteral(" - Kawax"));
  }
  return true;
}

}  // namespace kawax::ui
