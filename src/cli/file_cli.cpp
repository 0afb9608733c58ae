// Reading the survey named on the batch command line.
#include "cli/command_table.h"
#include "formats/db_file.h"
#include "base/file_bytes.h"
#include "commands/file_commands.h"
#include "formats/input_dump.h"
#include "formats/longitudinal_file.h"
#include "formats/native_file.h"
#include "base/printf.h"
#include "formats/supplementary.h"

namespace kawax::cli {

int LoadSurvey(Context& context) {
  std::string message;
  if (context.args.db) {
    // The import of "DB様式ファイル開く": section 1 current and analysed, save and
    // undo disabled as in the desktop program.
    if (!LoadDbFile(context.args.survey_path, context.document, message)) {
      context.ui.ShowMessage(message);
      return kFileError;
    }
    FinishDbImport(context.document, context.view, context.ui);
    return kOk;
  }
  std::string notes;
  if (!LoadNativeFile(context.args.survey_path, context.document, message, &notes)) {
    context.ui.ShowMessage(message);
    return kFileError;
  }
  // On standard error; the run goes on and its exit status stays.
  if (!notes.empty()) context.ui.ShowMessage(notes);
  context.view.flags.OnNativeLoad();
  context.view.current.section = context.document.survey().section_count > 0 ? 1 : 0;
  AnalyseCurrentSection(context.document, context.view, context.ui);
  return kOk;
}

int NotAvailable(Context& context) {
  context.ui.ShowMessage("kawax-cli: '" + context.args.command + "' is not available yet");
  return kUsageError;
}

}  // namespace kawax::cli
