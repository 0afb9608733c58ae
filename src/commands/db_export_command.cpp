/*
 * Writes the open survey as a DB format file. The legend-50 setting runs first while it is
 * enabled. A supplementary data file is then asked for and read, and only after that is the file
 * name chosen and SaveDbFile called with the survey and the supplementary data.
 */
#include "commands/edit_commands.h"
#include "formats/db_file.h"
#include "commands/file_commands.h"
#include "formats/export_formats.h"
#include "commands/supplementary_dialog.h"

namespace kawax {

void SetLegend50BeforeDbExport(Document& document, ViewState& view, UserInterface& ui) {
  // Disabled after it ran once with no edit since: the survey already has its limits.
  if (!view.flags.Get(Flag::kLegend50)) return;
  // Whatever the user answers in SetLegend50's result window, DbExport goes on to the
  // supplementary dialog.
  SetLegend50(document, view, ui);
}

void DbExport(Document& document, ViewState& view, UserInterface& ui) {
  SetLegend50BeforeDbExport(document, view, ui);

  SupplementaryData supplementary;
  // Any outcome but kRead, a cancel included, ends the export with nothing written.
  if (AskAndReadSupplementaryData(document.survey(), ui, supplementary) !=
      SupplementaryResult::kRead) {
    return;
  }

  const Survey& survey = document.survey();
  ChooseAndSaveExportFile(ui, "ＤＢ様式　ファイル名を付けて保存", FindExportFormat("db")->Filter(),
                          [&](const std::string& path, std::string& message) {
                            // The callback captures `survey` and `supplementary` by reference;
                            // both live until ChooseAndSaveExportFile returns.
                            return SaveDbFile(path, survey, supplementary, message);
                          });
}

}  // namespace kawax
