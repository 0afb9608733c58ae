#pragma once
// The result text of a survey comparison (cp932, CR LF): the table of areas, bed
// changes and volumes, one row per section and other survey, then a second table
// of the flow area, width, stake and levee height changes.
#include <string>

#include "compute/compare/survey_comparison.h"

namespace kawax {

// The heading of the first table.
inline constexpr const char* kComparisonHeading =
    "距離標,比較測量,堆積面積(m2),洗掘面積(m2),断面積変化(m2),最深河床高変化(m),"
    "平均河床高変化(m),区間堆積量(m3),区間洗掘量(m3),累加変化量(m3)\r\n";

// The heading of the second table.
inline constexpr const char* kComparisonChangeHeading =
    "距離標,比較測量,河積変化(m2),川幅変化(m),左岸杭高変化(m),右岸杭高変化(m),"
    "左岸堤防高変化(m),右岸堤防高変化(m)\r\n";

std::string ComparisonText(const Comparison& comparison);

}  // namespace kawax
