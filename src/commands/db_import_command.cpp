/*
 * Reads a DB format file in place of the open survey. It then clears the document's path and
 * modified flag and shows the survey as a DB import.
 */
#include "formats/db_file.h"
#include "commands/file_commands.h"

namespace kawax {

void DbImport(Document& document, ViewState& view, UserInterface& ui) {
  FileDialogRequest dialog;
  dialog.title = "ＤＢ様式　ファイルを開く";
  dialog.filter = "全て(*.*)|*.*||";
  dialog.must_exist = true;
  const auto path = ui.ChooseOpenFile(dialog);
  if (!path) return;

  {
    // The inner block ends the wait cursor before FinishDbImport, so the refreshed view appears
    // with the normal cursor.
    WaitCursor wait(ui);
    std::string message;
    // On failure only LoadDbFile's message is shown and FinishDbImport is skipped.
    if (!LoadDbFile(*path, document, message)) {
      ui.ShowMessage(message);
      return;
    }
  }
  FinishDbImport(document, view, ui);
}

void FinishDbImport(Document& document, ViewState& view, UserInterface& ui) {
  document.path.clear();
  document.modified = false;
  ShowLoadedSurvey(document, view, ui, LoadKind::kDbImport);
}

}  // namespace kawax
