/*
 * Builds the save dialog shared by the export commands and uses it two ways.
 * ChooseAndSaveExportFile passes the chosen path to a writer callback, while SaveExportFile hands
 * bytes already made to the user interface. Only the second names a batch option.
 */
#include "commands/file_commands.h"

namespace kawax {
namespace {

// Every file shown; asks before replacing or creating one.
FileDialogRequest ExportSaveDialog(const char* title, const std::string& filter,
                                   const char* batch_option) {
  FileDialogRequest dialog;
  dialog.title = title;
  dialog.filter = filter;
  dialog.confirm_overwrite = true;
  dialog.confirm_create = true;
  dialog.batch_option = batch_option;
  return dialog;
}

}  // namespace

void ChooseAndSaveExportFile(
    UserInterface& ui, const char* title, const std::string& filter,
    const std::function<bool(const std::string& path, std::string& message)>& save) {
  // An empty batch option is passed here, so unlike SaveExportFile this dialog names no option of
  // the batch tool.
  SaveWithChosenFile(ui, ExportSaveDialog(title, filter, ""), save);
}

void SaveExportFile(UserInterface& ui, const char* title, const std::string& filter,
                    const std::string& bytes, const char* batch_option) {
  ui.SaveToChosenFile(ExportSaveDialog(title, filter, batch_option), bytes);
}

}  // namespace kawax
