// 凡例３３→　３ 変換: the landside levee shoulder becomes the levee shoulder.
#include "commands/legend_conversion.h"

namespace kawax {

void ConvertLegend33To3(Document& document, ViewState& view, UserInterface& ui) {
  RunLegendConversion(document, view, ui, LegendConversion::k33To3);
}

}  // namespace kawax
