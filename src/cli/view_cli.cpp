// Batch commands not built yet; each answers that it is not available.
#include "cli/command_table.h"
#include "output/output_commands.h"

namespace kawax::cli {

int RunScreenLh(Context& context) {
  const int s = SectionOption(context.args, context.document.survey());
  const int loaded = LoadOverlaysForCli(context, s);
  if (loaded != kOk) return loaded;
  context.view.current_section = s;
  ScreenLhData(context.document, context.view, context.ui);
  if (context.ui.results.empty()) return kFileError;
  return WriteResultText(context, context.ui.results.back());
}

int RunRender(Context& context) { return NotAvailable(context); }
int RunPrint(Context& context) { return NotAvailable(context); }

}  // namespace kawax::cli
