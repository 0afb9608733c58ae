// 凡例５２→２５ 変換: the riverside right levee toe becomes the right levee toe.
#include "commands/legend_conversion.h"

namespace kawax {

void ConvertLegend52To25(Document& document, ViewState& view, UserInterface& ui) {
  RunLegendConversion(document, view, ui, LegendConversion::k52To25);
}

}  // namespace kawax
