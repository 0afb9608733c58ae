/*
 * Turns a FileDialogRequest, whose strings are cp932 and whose filter uses the classic
 * "description|patterns|...||" form, into Qt's own file dialog, and runs it for the four kinds of
 * choice. The constructor converts the title, filter and initial name to Unicode, rewrites the
 * filter with QtFilter, and sets the suffix, file mode and overwrite option. accept adds a
 * question about creating a new file in save dialogs. Each Choose function runs the dialog modally
 * and returns nothing on cancel, otherwise the selected path or paths.
 */
#include "ui/file_dialogs.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringList>

#include "base/cp932.h"

namespace kawax::ui {
namespace {

QString FromCp932(const std::string& text) { return QString::fromStdString(Cp932ToUtf8(text)); }

// A name containing * or ? is a pattern such as "*.csv", so accept does not offer to create it.
bool IsPattern(const QString& name) {
  return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

}  // namespace

QString QtFilter(const QString& classic_filter) {
  const QStringList parts = classic_filter.split(QLatin1Char('|'));
  QStringList filters;
  // Parts are read in pairs; an odd part left at the end is ignored, and the empty description of
  // the closing "||" ends the loop. "CSV(*.csv)|*.csv|全て(*.*)|*.*||" splits into CSV(*.csv),
  // *.csv, 全て(*.*), *.*, "", "" and yields two filters.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    QString patterns = parts[i + 1];
    // Classic patterns are separated by ';' and Qt's by spaces, so "*.csv;*.txt" becomes "(*.csv
    // *.txt)".
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    const QString bracketed = QLatin1Char('(') + patterns + QLatin1Char(')');
    // Qt reads the patterns from the brackets at the end of the description.
    filters << (parts[i].endsWith(bracketed) ? parts[i] : parts[i] + QLatin1Char(' ') + bracketed);
  }
  // Empty when the classic filter has no pairs; the constructor then sets no name filters.
  return filters.join(QStringLiteral(";;"));
}

FileDialog::FileDialog(QWidget* parent, const FileDialogRequest& request, AcceptMode mode)
    : QFileDialog(parent) {
  setWindowTitle(FromCp932(request.title));
  // Qt calls the accept override below only for its own dialog, not for a native one.
  setOption(QFileDialog::DontUseNativeDialog, true);
  setAcceptMode(mode);
  const QString filter = QtFilter(FromCp932(request.filter));
  if (!filter.isEmpty()) setNameFilters(filter.split(QStringLiteral(";;")));
  if (!request.default_extension.empty()) {
    setDefaultSuffix(QString::fromStdString(request.default_extension));
    // A name typed without an extension gets the one of the file type chosen.
    connect(this, &QFileDialog::filterSelected, this, [this](const QString& filter) {
      // Takes the first "*.ext" of the chosen filter, so "PDF(*.pdf)" gives "pdf"; "全て(*.*)" has
      // no word after the dot and leaves the suffix unchanged.
      static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
      const QRegularExpressionMatch match = pattern.match(filter);
      if (match.hasMatch()) setDefaultSuffix(match.captured(1));
    });
  }
  if (mode == AcceptOpen) {
    setFileMode(request.must_exist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  } else {
    setFileMode(QFileDialog::AnyFile);
    // confirm_overwrite clears DontConfirmOverwrite, so Qt asks before replacing an existing file.
    setOption(QFileDialog::DontConfirmOverwrite, !request.confirm_overwrite);
    confirm_create_ = request.confirm_create;
  }
  // A pattern such as "*.csv" stands in the name box, ready to be overwritten.
  const QString initial = FromCp932(request.initial_name);
  if (!initial.isEmpty()) selectFile(initial);
}

void FileDialog::accept() {
  const QStringList files = selectedFiles();
  // Asks only when a save dialog holds a single concrete name for a file that does not exist;
  // patterns and existing files pass straight through.
  if (confirm_create_ && acceptMode() == AcceptSave && files.size() == 1 &&
      !IsPattern(QFileInfo(files[0]).fileName()) && !QFileInfo::exists(files[0])) {
    QMessageBox box(QMessageBox::Warning, windowTitle(),
                    QStringLiteral("%1 は存在しません。\nファイルを作成しますか?")
                        .arg(QFileInfo(files[0]).fileName()),
                    QMessageBox::Yes | QMessageBox::No, this);
    if (box.exec() != QMessageBox::Yes) return;  // the dialog stays for another name
  }
  QFileDialog::accept();
}

std::optional<std::string> ChooseOpenFileQt(QWidget* parent, const FileDialogRequest& request) {
  FileDialog dialog(parent, request, QFileDialog::AcceptOpen);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first().toStdString();
}

std::optional<std::vector<std::string>> ChooseOpenFilesQt(QWidget* parent,
                                                          const FileDialogRequest& request) {
  FileDialog dialog(parent, request, QFileDialog::AcceptOpen);
  // This file mode replaces the one the constructor chose from must_exist.
  dialog.setFileMode(QFileDialog::ExistingFiles);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  std::vector<std::string> paths;
  for (const QString& path : dialog.selectedFiles()) paths.push_back(path.toStdString());
  return paths;
}

std::optional<std::string> ChooseFolderQt(QWidget* parent, const FileDialogRequest& request) {
  FileDialog dialog(parent, request, QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::Directory);
  // ShowDirsOnly hides plain files from the listing.
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first().toStdString();
}

std::optional<std::string> ChooseSaveFileQt(QWidget* parent, const FileDialogRequest& request) {
  FileDialog dialog(parent, request, QFileDialog::AcceptSave);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first().toStdString();
}

}  // namespace kawax::ui
