// The legend conversions: one table of codes and texts drives all five commands.
#include "compute/check/check_support.h"
#include "compute/check/survey_checks.h"
#include "model/legend.h"
#include "model/survey.h"
#include "model/division_table.h"

namespace kawax {
namespace {

struct ConversionRule {
  int first_code;  // codes first_code..last_code become new_code
  int last_code;
  int new_code;
  const char* heading;
  const char* nothing;
};

const ConversionRule& Rule(LegendConversion conversion) {
  static const ConversionRule rules[] = {
      {legend::kLandsideShoulder, legend::kLandsideShoulder, legend::kLeveeShoulder,
       "凡例３３→３変換を以下のとおり実施します。\r\n", "川裏側堤防肩 凡例３３はありません。\r\n"},
      {legend::kRiversideLeftToe, legend::kRiversideLeftToe, legend::kLeftLeveeToe,
       "凡例４２→２４変換を以下のとおり実施します。\r\n",
       "川表側左岸堤防法尻 凡例４２はありません。\r\n"},
      {legend::kRiversideRightToe, legend::kRiversideRightToe, legend::kRightLeveeToe,
       "凡例５２→２５変換を以下のとおり実施します。\r\n",
       "川表側右岸堤防法尻 凡例５２はありません。\r\n"},
      {legend::kRangeLimit, legend::kRangeLimit, 0, "凡例５０→０変換を以下のとおり実施します。\r\n",
       "処理範囲 凡例５０はありません。\r\n"},
      {legend::kFirstDivision, legend::kLastDivision, 0,
       "凡例６０→０変換を以下のとおり実施します。\r\n", "分割断面境界 凡例６０はありません。\r\n"},
  };
  return rules[static_cast<int>(conversion)];
}

}  // namespace

std::string ConvertLegendPoints(Survey& survey, LegendConversion conversion) {
  const ConversionRule& rule = Rule(conversion);
  std::string out = rule.heading;
  int number = 0;
  for (int s = 1; s <= survey.section_count; ++s) {
    Section& section = survey.section(s);
    for (int k = 1; k <= section.header.point_count; ++k) {
      SurveyPoint& p = section.point(k);
      if (p.legend < rule.first_code || p.legend > rule.last_code) continue;
      AppendPointLine(out, ++number, section.header.kp, p.l, p.h);
      p.legend = rule.new_code;
    }
  }
  if (number == 0) return rule.nothing;
  return out;
}

void ClearDivisionTables(Survey& survey) {
  for (int s = 1; s <= survey.section_count; ++s) {
    Section& section = survey.section(s);
    section.division.fill(0);
    section.ClearBoundaryParams();
    // Without boundaries the tree-line limits are the end points, as a load gives
    // them; 0 there would name no point at all for the computations that read them.
    ComputeTreeLineLimits(section);
  }
}

}  // namespace kawax
