// 凡例４２→２４ 変換: the riverside left levee toe becomes the left levee toe.
#include "commands/legend_conversion.h"

namespace kawax {

void ConvertLegend42To24(Document& document, ViewState& view, UserInterface& ui) {
  RunLegendConversion(document, view, ui, LegendConversion::k42To24);
}

}  // namespace kawax
