#pragma once
// The common open and save dialogs for the file dialogs the commands describe.
#include <QFileDialog>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "session/user_interface.h"

class QWidget;

namespace kawax::ui {

// "ｴｸｾﾙCSV(*.csv)|*.csv|全て(*.*)|*.*||" (UTF-8) as Qt's "ｴｸｾﾙCSV(*.csv);;全て(*.*)":
// a description that already ends with its patterns in brackets is kept as it is,
// others get them appended.
QString QtFilter(const QString& classic_filter);

// The dialog for a file dialog request: title, filters, the initial name (a
// pattern such as "*.csv" too), the default extension. In a save dialog with
// `confirm_create`, a name of a file that does not exist yet is accepted only once
// the user agreed to create it; otherwise the dialog stays open.
class FileDialog : public QFileDialog {
  Q_OBJECT
 public:
  FileDialog(QWidget* parent, const FileDialogRequest& request, AcceptMode mode);

  void accept() override;

 private:
  bool confirm_create_ = false;
};

// Paths are returned in the file system's encoding (UTF-8).
std::optional<std::string> ChooseOpenFileQt(QWidget* parent, const FileDialogRequest& request);
std::optional<std::string> ChooseSaveFileQt(QWidget* parent, const FileDialogRequest& request);
std::optional<std::vector<std::string>> ChooseOpenFilesQt(QWidget* parent,
                                                          const FileDialogRequest& request);
std::optional<std::string> ChooseFolderQt(QWidget* parent, const FileDialogRequest& request);

}  // namespace kawax::ui
