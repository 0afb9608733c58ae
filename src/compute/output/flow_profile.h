#pragma once
// The computed water-surface profiles as charts (縦断図 of the result windows of
// 不等流計算 and 準二次元不等流計算): bed, banks and computed level of every row,
// the water between bed and level shaded, and the rows whose level the table marks
// (×, critical level, skipped, indeterminate, where the march stopped) marked at
// their KP. Made from the rows the tables are printed from.
#include <string>

#include "compute/hydraulics/nonuniform_flow.h"
#include "compute/hydraulics/quasi2d_flow.h"
#include "compute/output/chart.h"

namespace kawax {

// `survey` gives the two banks of each row's section; `title` heads the chart.
chart::Chart StandardStepChart(const Survey& survey, const StandardStepResult& result,
                               const std::string& title);

// The quasi-two-dimensional profile up to where the march ended; the energy slope
// of each row on the right axis. The levels of a millimetre table are trial levels
// of one section, not a profile: only the section where the march stopped is
// marked.
chart::Chart Quasi2dChart(const Survey& survey, const Quasi2dResult& result,
                          const std::string& title);

// The titles of the two charts for the survey file at `path` (UTF-8).
std::string StandardStepChartTitle(const std::string& path, double discharge);
std::string Quasi2dChartTitle(const std::string& path, double discharge);

}  // namespace kawax
