/*
 * Maps each legend conversion to the flag that enables its command, then hands both to
 * RunCheckCommand, together with a lambda that applies ConvertLegendPoints to the survey and the
 * optional OK callback.
 */
#include "commands/legend_conversion.h"

#include "commands/check_frame.h"

namespace kawax {
namespace {

// Each conversion command's enable flag.
Flag ConversionFlag(LegendConversion conversion) {
  switch (conversion) {
    case LegendConversion::k33To3: return Flag::kConvert33;
    case LegendConversion::k42To24: return Flag::kConvert42;
    case LegendConversion::k52To25: return Flag::kConvert52;
    case LegendConversion::k50To0: return Flag::kConvert50;
    case LegendConversion::k60To0: return Flag::kConvert60;
  }
  // Reached only by a value that none of the five cases covers; it falls back to the first
  // conversion's flag.
  return Flag::kConvert33;
}

}  // namespace

void RunLegendConversion(Document& document, ViewState& view, UserInterface& ui,
                         LegendConversion conversion, const std::function<void(Survey&)>& on_ok) {
  RunCheckCommand(
      document, view, ui, ConversionFlag(conversion),
      [conversion](Survey& survey) { return ConvertLegendPoints(survey, conversion); }, on_ok);
}

}  // namespace kawax
