#pragma once
// The common open and save dialogs for the file dialogs the commands describe.
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "session/user_interface.h"

class QWidget;

namespace kawax::ui {

// "ｴｸｾﾙCSV(*.csv)|*.csv|全て(*.*)|*.*||" (UTF-8) as Qt's "ｴｸｾﾙCSV(*.csv) (*.csv);;...".
QString QtFilter(const QString& classic_filter);

// Paths are returned in the file system's encoding (UTF-8).
std::optional<std::string> ChooseOpenFileQt(QWidget* parent, const FileDialogSpec& request);
std::optional<std::string> ChooseSaveFileQt(QWidget* parent, const FileDialogSpec& request);
std::optional<std::vector<std::string>> ChooseOpenFilesQt(QWidget* parent,
                                                          const FileDialogSpec& request);
std::optional<std::string> ChooseFolderQt(QWidget* parent, const FileDialogSpec& request);

}  // namespace kawax::ui
