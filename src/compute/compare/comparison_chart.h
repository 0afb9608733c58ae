#pragma once
// The charts of a survey comparison: the deepest bed and the average bed height of
// every survey along the river, and the cumulative net volume of each comparison.
#include <string>

#include "compute/compare/survey_comparison.h"
#include "compute/output/chart.h"

namespace kawax {

// The deepest bed (solid) and, where a planned high water level was given, the
// average bed height below it (dotted) of the base and each other survey, one
// colour per survey, in ascending KP.
chart::Chart ComparisonBedChart(const Comparison& comparison, const std::string& title);

// The cumulative net volume (m³, fill − cut from the downstream end) against KP,
// one line per other survey, at the sections where it is known.
chart::Chart ComparisonVolumeChart(const Comparison& comparison, const std::string& title);

}  // namespace kawax
