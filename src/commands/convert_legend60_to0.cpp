// 凡例６０→　０ 変換: removes the division boundaries; OK also clears their tables and
// parameters, since no point is a boundary any more.
#include "commands/legend_conversion.h"

namespace kawax {

void ConvertLegend60To0(Document& document, ViewState& view, UserInterface& ui) {
  RunLegendConversion(document, view, ui, LegendConversion::k60To0, ClearDivisionTables);
}

}  // namespace kawax
