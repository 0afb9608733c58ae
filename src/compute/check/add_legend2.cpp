// 凡例　２ 追加: a stake is surveyed as two points at the same L, its foot (legend 2)
// and its top. Where only one side of a stake has its foot, this adds the foot on
// the other side, so the stake reads foot, top, foot.
#include "compute/check/check_support.h"
#include "compute/check/survey_checks.h"
#include "model/legend.h"
#include "model/survey.h"
#include "model/division_table.h"

namespace kawax {
namespace {

// Sections of this many points or fewer are not looked at.
constexpr int kMinPoints = 5;

// Codes a stake top may carry.
bool IsStakeTop(int code) {
  return code == 0 || code == legend::kLeftStake || code == legend::kWaterEdge ||
         code == legend::kRightStake;
}

// Inserts a foot point (legend 2 at the foot's L and H) at index x. A foot right of
// its stake top stands where the top stands, so the ground from it on is the top's:
// it takes the top's value.
void InsertFoot(Section& section, SectionExtras& extras, int x, const SurveyPoint& foot) {
  InsertPointCopy(section, extras, x);
  section.point(x) = {legend::kStakeFoot, foot.l, foot.h};
  if (section.point(x - 1).l == foot.l) {
    extras.SetPointValue(x, std::string(extras.PointValue(x - 1)));
  }
}

}  // namespace

std::string AddLegend2Points(Survey& survey) {
  std::string out = "凡例２を以下のとおり追加設定します。\r\n";
  int number = 0;
  for (int s = 1; s <= survey.section_count; ++s) {
    Section& section = survey.section(s);
    SectionExtras& extras = survey.extra(s);
    if (section.header.point_count <= kMinPoints) continue;
    const float kp = section.header.kp;
    const auto& p = section.points;
    auto at = [&p](int k) -> const SurveyPoint& { return p[static_cast<size_t>(k)]; };
    const int count_before = section.header.point_count;

    // The point count grows as feet are inserted; the walk follows it.
    for (int c = 3; c <= section.header.point_count - 3; ++c) {
      const SurveyPoint foot = at(c);
      if (foot.legend != legend::kStakeFoot) continue;
      const bool full = section.header.point_count > kMaxPoints - 1;
      // Exact comparisons: the foot and the top of one stake share the stored L.
      if (foot.l == at(c + 1).l && foot.h < at(c + 1).h && IsStakeTop(at(c + 1).legend) &&
          at(c + 2).l != foot.l) {
        // The stake stands right of the foot and has no foot beyond it yet.
        if (full) {
          AppendNumberedKp(out, ++number, kp);
          out += "測点数が９９９個なので凡例２を追加設定できません。\r\n";
        } else {
          AppendPointLine(out, ++number, kp, foot.l, foot.h);
          InsertFoot(section, extras, c + 2, foot);
        }
      } else if (foot.l == at(c - 1).l && foot.h < at(c - 1).h && IsStakeTop(at(c - 1).legend) &&
                 at(c - 2).l != foot.l) {
        // The stake stands left of the foot: the new foot goes in front of its top.
        if (full) {
          AppendNumberedKp(out, ++number, kp);
          out += "測点数が９９９個なので凡例２を追加設定できません。\r\n";
        } else {
          AppendPointLine(out, ++number, kp, foot.l, foot.h);
          InsertFoot(section, extras, c - 1, foot);
          ++c;  // the foot looked at is now at c + 1; go on after it
        }
      }
    }
    if (section.header.point_count != count_before) RebuildDivisionTable(section);
  }
  if (number == 0) return "杭下 凡例２を追加設定する箇所はありません。\r\n";
  return out;
}

}  // namespace kawax
