#include "ui/file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringList>

#include "base/cp932.h"

namespace kawax::ui {
namespace {

QString FromCp932(const std::string& text) { return QString::fromStdString(Cp932ToUtf8(text)); }

void Prepare(QFileDialog& dialog, const FileDialogSpec& request) {
  dialog.setWindowTitle(FromCp932(request.title));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  const QString filter = QtFilter(FromCp932(request.filter));
  if (!filter.isEmpty()) dialog.setNameFilters(filter.split(QStringLiteral(";;")));
  if (!request.default_extension.empty()) {
    dialog.setDefaultSuffix(QString::fromStdString(request.default_extension));
    // A name typed without an extension gets the one of the file type chosen.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
      static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
      const QRegularExpressionMatch match = pattern.match(f);
      if (match.hasMatch()) dialog.setDefaultSuffix(match.captured(1));
    });
  }
  const QString initial = FromCp932(request.initial_name);
  if (!initial.isEmpty() && !initial.contains(QLatin1Char('*'))) dialog.selectFile(initial);
}

}  // namespace

QString QtFilter(const QString& classic_filter) {
  const QStringList parts = classic_filter.split(QLatin1Char('|'));
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return filters.join(QStringLiteral(";;"));
}

std::optional<std::string> ChooseOpenFileQt(QWidget* parent, const FileDialogSpec& request) {
  QFileDialog dialog(parent);
  Prepare(dialog, request);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(request.must_exist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first().toStdString();
}

std::optional<std::string> ChooseSaveFileQt(QWidget* parent, const FileDialogSpec& request) {
  QFileDialog dialog(parent);
  Prepare(dialog, request);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirm_overwrite);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first().toStdString();
}

}  // namespace kawax::ui
