// Batch commands of the Edit menu's check, conversion and insertion commands. Each
// runs the desktop program's command; the result window answers OK when --save
// names a file (the changed survey is then written there) and Cancel otherwise, so
// that without --save nothing is kept or written.
#include "commands/edit_commands.h"
#include "cli/command_table.h"
#include "formats/native_file.h"

namespace kawax::cli {
namespace {

using Command = void (*)(Document&, ViewState&, UserInterface&);

int RunBulk(Context& context, Command command) {
  const bool keep = context.args.Has("--save");
  context.ui.accept_results = keep;
  command(context.document, context.view, context.ui);
  if (const int status = WriteResultText(context, context.ui.results.back()); status != kOk) {
    return status;
  }
  if (!keep) return kOk;
  std::string message;
  if (!SaveNativeFile(context.args.Value("--save"), context.document.survey(), message)) {
    context.ui.ShowMessage(message);
    return kFileError;
  }
  return kOk;
}

}  // namespace

int RunCheck(Context& context) { return RunBulk(context, ConsistencyCheck); }
int RunDedupe(Context& context) { return RunBulk(context, RemoveDuplicates); }
int RunConv33(Context& context) { return RunBulk(context, ConvertLegend33To3); }
int RunConv42(Context& context) { return RunBulk(context, ConvertLegend42To24); }
int RunConv52(Context& context) { return RunBulk(context, ConvertLegend52To25); }
int RunConv50(Context& context) { return RunBulk(context, ConvertLegend50To0); }
int RunConv60(Context& context) { return RunBulk(context, ConvertLegend60To0); }
int RunSet48(Context& context) { return RunBulk(context, SetLegend48); }
int RunSet50(Context& context) { return RunBulk(context, SetLegend50); }
int RunAdd2(Context& context) { return RunBulk(context, AddLegend2); }

}  // namespace kawax::cli
