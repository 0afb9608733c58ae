// 凡例５０ 設定: marks the computation range on both sides of the deepest bed with
// legend 50, just outside the levee shoulder (legend 3) or, where a side has no
// shoulder, at its highest point.
#include "compute/check/check_support.h"
#include "compute/check/survey_checks.h"
#include "model/legend.h"
#include "model/survey.h"
#include "model/division_table.h"
#include "model/section_queries.h"

namespace kawax {
namespace {

// Up to two points are inserted (one per side), so a section of 998 points or more
// is left alone.
constexpr int kRefuseFromPointCount = kMaxPoints - 1;

bool IsCode(const Section& section, int k, int code) { return section.point(k).legend == code; }

// Marks one side; `step` is -1 for the left side (walk from the deepest bed down to
// point 1) and +1 for the right side (up to the last point). Returns the new index
// of the deepest bed, which moves when a point is inserted left of it.
int MarkSide(Section& section, SectionExtras& extras, int deepest, int step, int& number,
             std::string& out) {
  const bool left = step < 0;
  const int n = section.header.point_count;
  const int end = left ? 1 : n;
  const float kp = section.header.kp;
  auto& p = section.points;

  for (int k = deepest;; k += step) {
    if (IsCode(section, k, legend::kRangeLimit)) return deepest;  // side already marked
    if (k == end) break;
  }

  // The shoulder nearest to the deepest bed; failing that, the highest point, where
  // a tie keeps the point nearer to the deepest bed.
  int shoulder = 0;
  int highest = deepest;
  for (int k = deepest;; k += step) {
    if (IsCode(section, k, legend::kLeveeShoulder)) {
      shoulder = k;
      break;
    }
    if (p[static_cast<size_t>(k)].h > p[static_cast<size_t>(highest)].h) highest = k;
    if (k == end) break;
  }

  ++number;
  AppendNumberedKp(out, number, kp);
  int mark = 0;
  if (shoulder != 0) {
    const SurveyPoint& s = p[static_cast<size_t>(shoulder)];
    out += left ? "左岸追加設定　" : "右岸追加設定　";
    AppendLAndH(out, s.l, s.h);
    InsertPointCopy(section, extras, shoulder);
    // The copy on the outer side of the shoulder becomes the limit.
    mark = left ? shoulder : shoulder + 1;
  } else {
    const SurveyPoint& h = p[static_cast<size_t>(highest)];
    out += left ? "左岸堤防肩(3)が未設定のため" : "右岸堤防肩(3)が未設定のため";
    if (h.legend == 0) {
      out += "最大標高位置に設定　";
      AppendLAndH(out, h.l, h.h);
      p[static_cast<size_t>(highest)].legend = legend::kRangeLimit;
      return deepest;
    }
    out += "最大標高位置に追加設定　";
    AppendLAndH(out, h.l, h.h);
    InsertPointCopy(section, extras, highest);
    mark = left ? highest : highest + 1;
  }
  p[static_cast<size_t>(mark)].legend = legend::kRangeLimit;
  return left ? deepest + 1 : deepest;
}

}  // namespace

std::string SetLegend50Points(Survey& survey) {
  std::string out = "凡例５０を以下のとおり設定します。\r\n";
  int number = 0;
  for (int s = 1; s <= survey.section_count; ++s) {
    Section& section = survey.section(s);
    const int n = section.header.point_count;
    const float kp = section.header.kp;
    if (n >= kRefuseFromPointCount) {
      AppendNumberedKp(out, ++number, kp);
      out += "測点数が９９８個以上なので凡例５０を設定できません。\r\n";
      continue;
    }
    int deepest = FindDeepestBed(section).last;
    if (deepest == 0) {
      AppendNumberedKp(out, ++number, kp);
      out += "最深河床 凡例４８が設定されていません。\r\n";
      continue;
    }
    deepest = MarkSide(section, survey.extra(s), deepest, -1, number, out);
    MarkSide(section, survey.extra(s), deepest, +1, number, out);
    if (section.header.point_count != n) RebuildDivisionTable(section);
  }
  if (number == 0) return "処理範囲 凡例５０は全て設定されています。\r\n";
  return out;
}

}  // namespace kawax
