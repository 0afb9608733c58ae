#include "edit/command_flags.h"
#include "io/db_file.h"
#include "io/file_commands.h"
#include "io/supplementary.h"

namespace kawax {

void SetLegend50BeforeDbExport(Document& /*document*/, ViewState& view, UserInterface& /*ui*/) {
  if (!view.flags.IsEnabled(command::kSetLegend50)) return;
  // The legend-50 setting of the edit menu is called here once it is built.
}

void DbExport(Document& document, ViewState& view, UserInterface& ui) {
  SetLegend50BeforeDbExport(document, view, ui);

  SupplementaryData supplementary;
  if (AskAndReadSupplementaryData(document.survey(), ui, supplementary) !=
      SupplementaryResult::kRead) {
    return;
  }

  FileDialogSpec spec;
  spec.title = "ＤＢ様式　ファイル名を付けて保存";
  spec.filter = "全て(*.*)|*.*||";
  spec.confirm_overwrite = true;
  const auto path = ui.ChooseSaveFile(spec);
  if (!path) return;

  WaitCursor wait(ui);
  std::string message;
  if (!SaveDbFile(*path, document.survey(), supplementary, message)) ui.ShowMessage(message);
}

}  // namespace kawax
