// Section analysis: deepest bed, inland points and values, the form's flags and
// the division table.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "model/division_table.h"
#include "model/section_analysis.h"

namespace kawax {
namespace {

// One survey point: its legend code, its horizontal position `l` and its height `h`.
struct Pt {
  int legend;
  float l;
  float h;
};

// Fills points from index 1 upward and sets point_count to the number given. Index 0 stays
// untouched.
Section MakeSection(std::initializer_list<Pt> points) {
  Section s;
  int k = 0;
  for (const Pt& p : points) s.points[++k] = {p.legend, p.l, p.h};
  s.header.point_count = k;
  return s;
}

// Writes one '0' or '1' per legend flag, in table order, so a whole flag row can be compared as
// one string.
std::string Flags(const SectionAnalysis& a) {
  std::string out;
  for (auto f : a.legend_flags) out += f ? '1' : '0';
  return out;
}

TEST(SectionAnalysis, LegendPresenceFlagsFollowTheFormCaptions) {
  Section s = MakeSection({{1, 0, 5},
                           {28, 1, 4},
                           {24, 2, 3},
                           {12, 3, 2},
                           {48, 4, 1},
                           {12, 5, 2},
                           {25, 6, 3},
                           {28, 7, 4},
                           {18, 8, 5}});
  SectionAnalysis a = AnalyseSection(s);
  // The single legend-48 point, the fifth, is taken as the deepest bed.
  EXPECT_EQ(a.deepest, 5);
  // 28 24 33 3 1 42 12 | 48 | 12 52 18 3 33 25 28
  EXPECT_EQ(Flags(a), "110010111010011");
}

TEST(SectionAnalysis, NoSingleDeepestBedGivesTheMessageAndNothingElse) {
  // Three sections without exactly one deepest bed: no points at all, points but no legend 48, and
  // two legend-48 points.
  for (auto s : {MakeSection({}), MakeSection({{0, 0, 1}, {61, 1, 1}}),
                 MakeSection({{48, 0, 1}, {48, 1, 1}})}) {
    // A marker value that shows whether the analysis writes into the division table.
    s.division[0] = 7;
    std::string message;
    SectionAnalysis a = AnalyseSection(s, &message);
    EXPECT_EQ(message, DeepestBedMessage());
    EXPECT_EQ(message, "最深河床(48)を設定してください。");
    EXPECT_EQ(a.deepest, 0);
    EXPECT_EQ(Flags(a), "000000000000000");
    EXPECT_EQ(s.division[0], 7);  // the division table is left alone
  }
}

TEST(SectionAnalysis, InlandValues) {
  // Two legend-28 points apart: area under the ground line over the width.
  Section apart = MakeSection(
      {{0, -5, 9}, {28, 0, 10}, {0, 5, 11}, {0, 10, 12}, {0, 15, 11}, {28, 20, 10}, {48, 30, 1}});
  // The two legend-28 points left of the deepest bed are points 2 and 6.
  SectionAnalysis a = AnalyseSection(apart);
  EXPECT_EQ(a.left_inland_count, 2);
  EXPECT_EQ(a.left_inland_first, 2);
  EXPECT_EQ(a.left_inland_second, 6);
  // Trapezoids between x = 0 and 20 over heights 10, 11, 12, 11, 10 give 52.5 + 57.5 + 57.5 + 52.5
  // = 220, and 220 / 20 m = 11.0.
  EXPECT_FLOAT_EQ(LeftInlandValue(apart, a), 11.0f);

  // Neighbours: the plain mean, rounded to the millimetre.
  Section neighbours = MakeSection({{28, 0, 10.0f}, {28, 1, 10.0015f}, {48, 2, 1}});
  a = AnalyseSection(neighbours);
  // (10.0 + 10.0015) / 2 = 10.00075, which rounds to 10.001.
  EXPECT_FLOAT_EQ(LeftInlandValue(neighbours, a), 10.001f);

  // One point: its height unrounded; three points: no value and a red caption.
  Section one = MakeSection({{48, 0, 1}, {28, 1, 12.3456f}});
  a = AnalyseSection(one);
  // The legend-28 point lies right of the deepest bed, so it counts as the right-bank value.
  EXPECT_EQ(RightInlandValue(one, a), 12.3456f);
  Section three = MakeSection({{28, 0, 1}, {28, 1, 2}, {28, 2, 3}, {48, 3, 0}});
  a = AnalyseSection(three);
  EXPECT_EQ(LeftInlandValue(three, a), 0.0f);
  // More than two points give no value, and the caption flag for left legend 28 is cleared.
  EXPECT_EQ(a.legend_flags[kLeft28], 0);

  // Zero width between two points apart: no value.
  Section flat = MakeSection({{28, 5, 1}, {0, 5, 2}, {28, 5, 3}, {48, 6, 0}});
  a = AnalyseSection(flat);
  EXPECT_EQ(LeftInlandValue(flat, a), 0.0f);

  // Writes the computed values into the header. The right bank has no legend-28 point, so its
  // height stays 0.
  UpdateInlandHeights(apart, AnalyseSection(apart));
  EXPECT_FLOAT_EQ(apart.header.left_inland_height, 11.0f);
  EXPECT_EQ(apart.header.right_inland_height, 0.0f);
}

TEST(SectionAnalysis, HeaderChecksCompareExactly) {
  Section s = MakeSection({{1, 0, 21.3f}, {48, 1, 1}, {18, 2, 20.0f}});
  s.header.left_stake_height = 21.3f;
  // Differs from the legend-18 point's 20.0 by only 0.001, and no tolerance applies, so the check
  // fails.
  s.header.right_stake_height = 20.001f;
  SectionAnalysis a = AnalyseSection(s);
  EXPECT_EQ(a.header_flags[kLeftStakeOk], 1);
  EXPECT_EQ(a.header_flags[kRightStakeOk], 0);
  // No legend 12 and a header of 0: consistent.
  EXPECT_EQ(a.header_flags[kLeftWaterEdgeOk], 1);
  EXPECT_EQ(a.header_flags[kLeftInlandOk], 1);
}

TEST(SectionAnalysis, DivisionTable) {
  Section s = MakeSection({{0, 0, 9},
                           {0, 1, 9},
                           {0, 2, 9},
                           {0, 3, 9},
                           {0, 4, 9},
                           {0, 5, 9},
                           {61, 6, 2},
                           {0, 7, 1},
                           {48, 8, 0},
                           {0, 9, 1},
                           {0, 10, 1},
                           {0, 11, 1},
                           {0, 12, 1},
                           {0, 13, 1},
                           {65, 14, 2},
                           {0, 15, 9}});
  SectionAnalysis a = AnalyseSection(s);
  // The legend-48 point, the ninth, is the deepest bed.
  EXPECT_EQ(a.deepest, 9);
  RebuildDivisionTable(s);
  // The test expects 2 in row 0 of the division table, and 7 and 15 in rows 1 and 5, the indices
  // of the legend-61 and legend-65 points.
  EXPECT_EQ(s.division[0], 2);
  EXPECT_EQ(s.division[1], 7);
  EXPECT_EQ(s.division[5], 15);
  // Tree heights unset: limits 1 and the point count.
  EXPECT_EQ(s.division[kLeftTreeLimitRow], 1);
  EXPECT_EQ(s.division[kRightTreeLimitRow], 16);
}

TEST(BoundaryParameters, UnsetBand) {
  // Values from a little below 999 up to 999 count as unset: 998.95 does, while 998.85 and 999.1
  // do not.
  EXPECT_TRUE(IsUnset(999.0));
  EXPECT_TRUE(IsUnset(998.95));
  EXPECT_FALSE(IsUnset(998.85));
  EXPECT_FALSE(IsUnset(999.1));
}

}  // namespace
}  // namespace kawax
