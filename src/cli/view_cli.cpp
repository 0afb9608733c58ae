// Batch commands not built yet; each answers that it is not available.
#include "cli/command_table.h"

namespace kawax::cli {

int RunScreenLh(Context& context) { return NotAvailable(context); }
int RunRender(Context& context) { return NotAvailable(context); }
int RunPrint(Context& context) { return NotAvailable(context); }

}  // namespace kawax::cli
