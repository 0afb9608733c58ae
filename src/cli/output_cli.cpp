// Batch commands not built yet; each answers that it is not available.
#include "cli/command_table.h"

namespace kawax::cli {

int RunDeepest(Context& context) { return NotAvailable(context); }
int RunLevee(Context& context) { return NotAvailable(context); }
int RunInland(Context& context) { return NotAvailable(context); }
int RunLeveeToe(Context& context) { return NotAvailable(context); }
int RunStake(Context& context) { return NotAvailable(context); }
int RunAvgBed(Context& context) { return NotAvailable(context); }
int RunArea(Context& context) { return NotAvailable(context); }
int RunWidth(Context& context) { return NotAvailable(context); }
int RunForm22(Context& context) { return NotAvailable(context); }
int RunDivision(Context& context) { return NotAvailable(context); }

}  // namespace kawax::cli
