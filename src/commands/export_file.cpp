#include "commands/file_commands.h"

namespace kawax {

void ChooseAndSaveExportFile(
    UserInterface& ui, const char* title, const std::string& filter,
    const std::function<bool(const std::string& path, std::string& message)>& save) {
  FileDialogRequest dialog;
  dialog.title = title;
  dialog.filter = filter;
  dialog.confirm_overwrite = true;
  dialog.confirm_create = true;
  const auto path = ui.ChooseSaveFile(dialog);
  if (!path) return;

  WaitCursor wait(ui);
  std::string message;
  if (!save(*path, message)) ui.ShowFailure(message);
}

}  // namespace kawax
