// Batch commands not built yet; each answers that it is not available.
#include "cli/command_table.h"
#include "hydraulics/quasi2d_flow.h"

namespace kawax::cli {

int RunUniform(Context& context) { return NotAvailable(context); }
int RunNonUniform(Context& context) { return NotAvailable(context); }
// The options answer the non-uniform flow dialog as its three texts would; the
// command reads them itself, as the desktop program reads what the user typed.
int RunQuasi2d(Context& context) {
  for (const char* name : {"--kp", "--level", "--q"}) NumberOption(context.args, name);
  context.ui.dialog_texts[DialogKind::kNonUniformFlow] = {
      context.args.Value("--kp"), context.args.Value("--level"), context.args.Value("--q")};
  QuasiTwoDimensionalFlow(context.document, context.view, context.ui);
  // No starting section: the message is on standard error and there is no table.
  if (context.ui.results.empty()) return kOk;
  return WriteResultText(context, context.ui.results.back());
}

}  // namespace kawax::cli
