// 凡例５０→　０ 変換: removes the computation range limits.
#include "commands/legend_conversion.h"

namespace kawax {

void ConvertLegend50To0(Document& document, ViewState& view, UserInterface& ui) {
  RunLegendConversion(document, view, ui, LegendConversion::k50To0);
}

}  // namespace kawax
