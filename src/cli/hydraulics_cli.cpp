// Batch commands not built yet; each answers that it is not available.
#include "cli/command_table.h"

namespace kawax::cli {

int RunUniform(Context& context) { return NotAvailable(context); }
int RunNonUniform(Context& context) { return NotAvailable(context); }
int RunQuasi2d(Context& context) { return NotAvailable(context); }

}  // namespace kawax::cli
