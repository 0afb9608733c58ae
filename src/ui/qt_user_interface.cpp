#include "ui/qt_user_interface.h"

#include <QApplication>
#include <QMessageBox>

#include "io/cp932.h"
#include "ui/file_dialogs.h"
#include "ui/info_dialog.h"
#include "ui/scale_dialog.h"

namespace kawax::ui {

void ShowMessageBox(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Kawax"), text, QMessageBox::Ok, parent);
  box.exec();
}

void QtUserInterface::ShowMessage(const std::string& text) {
  ShowMessageBox(parent_, QString::fromStdString(Cp932ToUtf8(text)));
}

bool QtUserInterface::ShowResult(const std::string& text) {
  CInfoDialog dialog(parent_);
  dialog.SetText(text);
  return dialog.exec() == QDialog::Accepted;
}

std::optional<std::string> QtUserInterface::ChooseOpenFile(const FileDialogSpec& spec) {
  return ChooseOpenFileQt(parent_, spec);
}

std::optional<std::string> QtUserInterface::ChooseSaveFile(const FileDialogSpec& spec) {
  return ChooseSaveFileQt(parent_, spec);
}

bool QtUserInterface::EditDialog(DialogKind kind, std::vector<std::string>& texts) {
  switch (kind) {
    case DialogKind::kDisplayScale: {
      CscaleDialog dialog(texts, parent_);
      if (dialog.exec() != QDialog::Accepted) return false;
      texts = dialog.Texts();
      return true;
    }
    default:
      // The dialogs of the flow and supplementary-data commands come with them.
      return false;
  }
}

void QtUserInterface::BeginWait() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void QtUserInterface::EndWait() { QApplication::restoreOverrideCursor(); }

void QtUserInterface::Redraw() {
  if (redraw) redraw();
}

}  // namespace kawax::ui
