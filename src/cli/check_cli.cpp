// Batch commands of the Edit menu's check, conversion and insertion commands. Each
// runs the desktop program's command; the result window answers OK when --save
// names a file (the changed survey is then written there) and Cancel otherwise, so
// that without --save nothing is kept or written.
#include "commands/edit_commands.h"
#include "cli/command_table.h"
#include "formats/native_file.h"

namespace kawax::cli {

int RunBulkCommand(Context& context, CommandFunction command) {
  const bool keep = context.args.Has("--save");
  context.ui.accept_results = keep;
  command(context.document, context.view, context.ui);
  if (!keep) return WriteResultText(context, context.ui.results.back());
  // The result list and the changed survey are written together or not at all.
  const std::string survey = WriteNativeSurvey(context.document.survey());
  return WriteResultTextAndFiles(context, context.ui.results.back(),
                                 {{context.args.Value("--save"), survey}});
}

}  // namespace kawax::cli
