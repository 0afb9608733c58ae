/*
 * Runs one save: asks `choose` for a path, calls `save` under the wait cursor, and reports its
 * cp932 error in a warning box. A cancelled choice returns quietly.
 */
#include "ui/save_to_chosen_file.h"

#include <QApplication>
#include <QMessageBox>

#include "base/cp932.h"

namespace kawax::ui {

void SaveToChosenFile(
    QWidget* parent, const QString& title,
    const std::function<std::optional<std::string>(const FileDialogRequest&)>& choose,
    const FileDialogRequest& request,
    const std::function<bool(const std::string& path, std::string& error)>& save) {
  const std::optional<std::string> path = choose(request);
  if (!path) return;
  std::string error;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool saved = save(*path, error);
  // The cursor is restored before the warning, so the box does not appear under a wait cursor.
  QApplication::restoreOverrideCursor();
  if (!saved) QMessageBox::warning(parent, title, QString::fromStdString(Cp932ToUtf8(error)));
}

}  // namespace kawax::ui
