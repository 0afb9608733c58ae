#include "commands/edit_commands.h"
#include "formats/db_file.h"
#include "commands/file_commands.h"
#include "commands/supplementary_dialog.h"

namespace kawax {

void SetLegend50BeforeDbExport(Document& document, ViewState& view, UserInterface& ui) {
  // Disabled after it ran once with no edit since: the survey already has its limits.
  if (!view.flags.Get(Flag::kLegend50)) return;
  SetLegend50(document, view, ui);
}

void DbExport(Document& document, ViewState& view, UserInterface& ui) {
  SetLegend50BeforeDbExport(document, view, ui);

  SupplementaryData supplementary;
  if (AskAndReadSupplementaryData(document.survey(), ui, supplementary) !=
      SupplementaryResult::kRead) {
    return;
  }

  FileDialogRequest dialog;
  dialog.title = "ＤＢ様式　ファイル名を付けて保存";
  dialog.filter = "全て(*.*)|*.*||";
  dialog.confirm_overwrite = true;
  dialog.confirm_create = true;
  const auto path = ui.ChooseSaveFile(dialog);
  if (!path) return;

  WaitCursor wait(ui);
  std::string message;
  if (!SaveDbFile(*path, document.survey(), supplementary, message)) ui.ShowMessage(message);
}

}  // namespace kawax
