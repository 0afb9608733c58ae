// Batch commands not built yet; each answers that it is not available.
#include "cli/command_table.h"

namespace kawax::cli {

int RunCheck(Context& context) { return NotAvailable(context); }
int RunDedupe(Context& context) { return NotAvailable(context); }
int RunConv33(Context& context) { return NotAvailable(context); }
int RunConv42(Context& context) { return NotAvailable(context); }
int RunConv52(Context& context) { return NotAvailable(context); }
int RunConv50(Context& context) { return NotAvailable(context); }
int RunConv60(Context& context) { return NotAvailable(context); }
int RunSet48(Context& context) { return NotAvailable(context); }
int RunSet50(Context& context) { return NotAvailable(context); }
int RunAdd2(Context& context) { return NotAvailable(context); }

}  // namespace kawax::cli
