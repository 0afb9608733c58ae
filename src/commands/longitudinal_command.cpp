/*
 * Saves the open survey as a longitudinal data file. The dialog's filter comes from the registered
 * "longitudinal" export format, and the callback passes the chosen path to SaveLongitudinalFile
 * and returns its result.
 */
#include "commands/file_commands.h"
#include "formats/export_formats.h"
#include "formats/longitudinal_file.h"

namespace kawax {

void LongitudinalSave(Document& document, ViewState& /*view*/, UserInterface& ui) {
  const Survey& survey = document.survey();
  ChooseAndSaveExportFile(ui, "縦断データ ファイル名を付けて保存",
                          FindExportFormat("longitudinal")->Filter(),
                          [&](const std::string& path, std::string& message) {
                            return SaveLongitudinalFile(path, survey, message);
                          });
}

}  // namespace kawax
