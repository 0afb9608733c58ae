#pragma once
// The 参照... button beside a path edit: it opens a file dialog on the edit's path
// and puts the chosen file into the edit.
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "session/user_interface.h"

class QLineEdit;
class QPushButton;
class QWidget;

namespace kawax::ui {

// An open dialog: the chosen path, or nullopt when cancelled.
using ChooseOpenFile = std::function<std::optional<std::string>(const FileDialogRequest&)>;

// `title` and `filter` are UTF-8. `choose` is read at each click, so a test may
// replace the dialog after the button is made.
QPushButton* NewBrowseButton(QWidget* parent, const QString& name, QLineEdit* edit,
                             const char* title, const char* filter, const ChooseOpenFile* choose);

// The filter of the dialogs' CSV inputs.
inline constexpr const char* kCsvFilter = "csv(*.csv)|*.csv|全て(*.*)|*.*||";

}  // namespace kawax::ui
