#pragma once
// The survey transformations of the check, conversion and insertion commands: each
// changes `survey` exactly as its command does and returns the result list (cp932,
// CR LF), without snapshot, flags or dialogs.
#include <string>

namespace kawax {

struct Survey;

std::string CorrectHeaderHeights(Survey& survey);
std::string RemoveDuplicatePoints(Survey& survey);

enum class LegendConversion { k33To3, k42To24, k52To25, k50To0, k60To0 };
// Recodes the points only; the division tables are cleared by ClearDivisionTables.
std::string ConvertLegendPoints(Survey& survey, LegendConversion conversion);
// Division table and boundary parameters of sections 1..section count back to
// "no boundary": what OK on 凡例６０→　０ 変換 does after the conversion.
void ClearDivisionTables(Survey& survey);

std::string SetLegend48Points(Survey& survey);
// The DB export runs this before it writes, and keeps its changes.
std::string SetLegend50Points(Survey& survey);
std::string AddLegend2Points(Survey& survey);

}  // namespace kawax
