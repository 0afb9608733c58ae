#pragma once
// Saving what a window shows into a file the user chooses.
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "session/user_interface.h"

namespace kawax::ui {

// Asks for a file with `choose` and writes it with `save` under the wait cursor; a
// failure is shown in a message box titled `title` with what `save` reported (cp932).
void SaveToChosenFile(
    QWidget* parent, const QString& title,
    const std::function<std::optional<std::string>(const FileDialogRequest&)>& choose,
    const FileDialogRequest& request,
    const std::function<bool(const std::string& path, std::string& error)>& save);

}  // namespace kawax::ui
