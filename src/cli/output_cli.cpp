// Batch commands of the numeric outputs and the form 2-2 report.
#include "cli/command_table.h"
#include "commands/output_commands.h"

namespace kawax::cli {

// Runs a menu command and writes the text it showed in the result window.
int RunTableCommand(Context& context, CommandFunction command) {
  command(context.document, context.view, context.ui);
  // No result means the command stopped: the supplementary file could not be read
  // (the message is on standard error).
  if (context.ui.results.empty()) return kFileError;
  return WriteResultText(context, context.ui.results.back());
}

// The water-level outputs take their levels from --supp FILE (the file dialog's
// answer) or from --kp with --high and --low (the entry dialog's texts).
int RunWaterLevelCommand(Context& context, CommandFunction command) {
  const Args& args = context.args;
  const bool supp = args.Has("--supp");
  const bool kp = args.Has("--kp");
  if (supp == kp) throw UsageError{"give either --supp FILE or --kp KP"};
  if (supp) {
    if (args.Has("--high") || args.Has("--low")) {
      throw UsageError{"--high and --low go with --kp, not with --supp"};
    }
    context.ui.open_files.push_back(args.Value("--supp"));
  } else {
    // Checked as numbers here; the dialog's texts are passed on as typed.
    NumberOption(args, "--kp");
    if (args.Has("--high")) NumberOption(args, "--high");
    if (args.Has("--low")) NumberOption(args, "--low");
    context.ui.water_levels =
        WaterLevelTexts{args.Value("--kp"), args.Value("--high"), args.Value("--low")};
  }
  return RunTableCommand(context, command);
}

}  // namespace kawax::cli
