#pragma once
// ﾍﾙﾌﾟ → ﾄﾋﾟｯｸの検索: the user guide, a Japanese HTML document shipped with the
// program, in a window of its own beside the main window.
#include <QString>
#include <QWidget>

class QTextBrowser;

namespace kawax::ui {

// The guide's index.html: installed at ../share/doc/kawax/guide beside the
// program's folder, or, in a build tree, the source tree's docs/guide. Empty when
// neither exists.
QString UserGuidePath();

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Shows the guide at `path`; false when it cannot be read.
  bool Open(const QString& path);
  QTextBrowser* browser() const { return browser_; }

 private:
  QTextBrowser* browser_;
};

}  // namespace kawax::ui
