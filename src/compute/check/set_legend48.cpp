// 凡例４８ 設定: marks the deepest bed of every section that has none: the lowest
// point between the left stake (legend 1) and the right stake (legend 18).
#include "compute/check/check_support.h"
#include "compute/check/survey_checks.h"
#include "model/legend.h"
#include "model/survey.h"
#include "model/division_table.h"
#include "model/section_queries.h"

namespace kawax {

std::string SetLegend48Points(Survey& survey) {
  std::string out = "最深河床 凡例４８を以下のとおり設定します。\r\n";
  int number = 0;  // counts the sections without a deepest bed
  for (int s = 1; s <= survey.section_count; ++s) {
    Section& section = survey.section(s);
    auto& p = section.points;
    const int n = section.header.point_count;
    const float kp = section.header.kp;

    if (FindDeepestBed(section).count > 0) continue;
    int left_stake = 0, right_stake = 0;
    for (int k = 1; k <= n; ++k) {
      const int code = p[static_cast<size_t>(k)].legend;
      if (code == legend::kLeftStake) left_stake = k;
      if (code == legend::kRightStake) right_stake = k;
    }

    AppendNumberedKp(out, ++number, kp);
    if (left_stake == 0) {
      out += "左岸杭 凡例１がありません。\r\n";
      continue;
    }
    if (right_stake == 0) {
      out += "右岸杭 凡例１８がありません。\r\n";
      continue;
    }
    if (right_stake < left_stake) {
      // The stakes enclose no stretch of bed, so no point is a sound deepest bed.
      out += "右岸杭 凡例１８が左岸杭 凡例１より左にあるため凡例４８を設定できません。\r\n";
      continue;
    }

    int deepest = left_stake;  // the leftmost of equally low points wins
    for (int k = left_stake + 1; k <= right_stake; ++k) {
      if (p[static_cast<size_t>(k)].h < p[static_cast<size_t>(deepest)].h) deepest = k;
    }
    SurveyPoint& d = p[static_cast<size_t>(deepest)];
    if (d.legend == 0) {
      AppendLAndH(out, d.l, d.h);
      d.legend = legend::kDeepestBed;
    } else if (n < kMaxPoints) {
      // The point keeps its own code (a water-edge stake, say); a copy in front of
      // it marks the deepest bed.
      out += "追加設定　";
      AppendLAndH(out, d.l, d.h);
      InsertPointCopy(section, survey.extra(s), deepest);
      p[static_cast<size_t>(deepest)].legend = legend::kDeepestBed;
      RebuildDivisionTable(section);
    } else {
      out += "測点数が９９９個なので凡例４８を追加設定できません。\r\n";
    }
  }
  if (number == 0) return "最深河床 凡例４８は全て設定されています。\r\n";
  return out;
}

}  // namespace kawax
