// 重複するデータを削除: removes a point that repeats its neighbour (same L and same H),
// keeping the one that carries a legend code.
#include "compute/check/check_support.h"
#include "compute/check/survey_checks.h"
#include "model/survey.h"
#include "model/division_table.h"

namespace kawax {
namespace {

// A section keeps at least this many points.
constexpr int kMinPoints = 3;

}  // namespace

std::string RemoveDuplicatePoints(Survey& survey) {
  std::string out = "重複するデータを以下のとおり削除します。\r\n";
  int number = 0;
  for (int s = 1; s <= survey.section_count; ++s) {
    Section& section = survey.section(s);
    SectionExtras& extras = survey.extra(s);
    const float kp = section.header.kp;
    auto& p = section.points;
    const int count_before = section.header.point_count;
    int a = 1;
    while (a < section.header.point_count) {
      const SurveyPoint first = p[static_cast<size_t>(a)];
      const SurveyPoint second = p[static_cast<size_t>(a + 1)];
      // Exact comparisons: only points stored with the very same values repeat.
      if (first.l != second.l || first.h != second.h) {
        ++a;
        continue;
      }
      int remove = 0;
      if (first.legend == second.legend || second.legend == 0) {
        remove = a + 1;
      } else if (first.legend == 0) {
        remove = a;
      } else {
        ++a;  // two different codes at one place: both mean something
        continue;
      }
      if (section.header.point_count <= kMinPoints) {
        AppendNumberedKp(out, ++number, kp);
        out += "測点数が３個なので重複データを削除できません。\r\n";
        ++a;
        continue;
      }
      AppendPointLine(out, ++number, kp, first.l, first.h);
      // The two points stand at one place, so the ground from there on is the one
      // that follows the second: the point kept (at a either way) carries the
      // second's value, or the first's when the second has none.
      std::string kept_value = extras.PointValue(a + 1);
      if (kept_value.empty()) kept_value = extras.PointValue(a);
      DeletePoint(section, extras, remove);
      extras.SetPointValue(a, kept_value);
      // Point a is compared again with its new neighbour, so runs collapse.
    }
    if (section.header.point_count != count_before) RebuildDivisionTable(section);
  }
  if (number == 0) return "重複するデータはありません。\r\n";
  return out;
}

}  // namespace kawax
