// The questions about sections asked all over the program, answered once: the
// deepest bed, the division table kept in step with the points, and the first
// section at or above a KP.
#include <gtest/gtest.h>

#include <initializer_list>

#include "model/division_table.h"
#include "model/section_queries.h"

namespace kawax {
namespace {

Section WithCodes(std::initializer_list<int> codes) {
  Section s;
  int k = 0;
  for (int code : codes) s.point(++k) = {code, static_cast<float>(10 * k), 1.0f};
  s.header.point_count = k;
  return s;
}

TEST(DeepestBed, LastOfTheLegend48PointsAndHowMany) {
  struct Case {
    std::initializer_list<int> codes;
    int last, count, split;
  };
  const Case cases[] = {
      {{0, 0, 0, 0, 0}, 0, 0, 2},  // none: the middle point splits
      {{0, 48, 0, 0}, 2, 1, 2},
      {{48, 0, 0, 48, 0}, 4, 2, 4},  // two: the last one
      {{}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const Section s = WithCodes(c.codes);
    const DeepestBedSearch found = FindDeepestBed(s);
    EXPECT_EQ(found.last, c.last);
    EXPECT_EQ(found.count, c.count);
    EXPECT_EQ(found.single(), c.count == 1);
    EXPECT_EQ(DeepestOrMiddle(s), c.split);
  }
  // Points beyond the point count are not the section's.
  Section s = WithCodes({0, 0, 48});
  s.header.point_count = 2;
  EXPECT_EQ(FindDeepestBed(s).count, 0);
}

TEST(DivisionTable, FollowsTheCodesAndForgetsBoundariesThatWent) {
  Section s = WithCodes({0, 62, 0, 61, 0, 0, 63, 0});
  for (int row = 0; row <= kRightTreeLimitRow; ++row) s.division[static_cast<size_t>(row)] = 77;
  RebuildDivisionTable(s);
  EXPECT_EQ(s.division[kDivisionCountRow], 3);
  EXPECT_EQ(s.division[1], 4);  // by code, not by position
  EXPECT_EQ(s.division[2], 2);
  EXPECT_EQ(s.division[3], 7);
  for (int row = 4; row <= kMaxBoundaries; ++row)
    EXPECT_EQ(s.division[static_cast<size_t>(row)], 0);

  // The boundaries recoded away: nothing of the old rows stays, and the tree-line
  // limits are the end points.
  for (int k : {2, 4, 7}) s.point(k).legend = 0;
  RebuildDivisionTable(s);
  for (int row = 0; row <= kMaxBoundaries; ++row)
    EXPECT_EQ(s.division[static_cast<size_t>(row)], 0);
  EXPECT_EQ(s.division[kLeftTreeLimitRow], 1);
  EXPECT_EQ(s.division[kRightTreeLimitRow], 8);
}

TEST(DivisionTable, TreeLineLimitsFollowTheHeights) {
  // Boundary 1 at point 4 with trees 10 m high on its left: the left tree line ends
  // at the first point from the boundary towards the left bank that rises above them.
  Section s = WithCodes({0, 0, 0, 61, 48, 0});
  for (int k = 1; k <= 6; ++k) s.point(k).h = 5;
  s.point(1).h = 20;
  s.boundary[1][kTreeHeightLeft] = 10;
  RebuildDivisionTable(s);
  EXPECT_EQ(s.division[kLeftTreeLimitRow], 1);
  s.point(3).h = 12;
  RebuildDivisionTable(s);
  EXPECT_EQ(s.division[kLeftTreeLimitRow], 3);
}

TEST(FirstSectionAtOrAboveKp, ExactOrWithinATolerance) {
  auto survey = MakeSurvey();
  const float kps[] = {1.0f, 1.2f, 1.2f, 1.4f};
  for (float kp : kps) survey->section(++survey->section_count).header.kp = kp;
  struct Case {
    double kp;
    double tolerance;
    int section;
  };
  const Case cases[] = {
      {0.5, 0, 1},           // below the first: the first
      {1.2f, 0, 2},          // equal: the first of the two
      {1.1, 0, 2},           // between: the upper one
      {1.20005, 0, 4},       // just above 1.2 ...
      {1.20005, 0.0001, 2},  // ... but within the tolerance
      {1.5, 0, 0},           // above the last: none
      {1.4, 0, 0},           // 1.4 as a double is above the float 1.4f
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstSectionAtOrAboveKp(*survey, c.kp, c.tolerance), c.section)
        << c.kp << " " << c.tolerance;
  }
  survey->section_count = 0;
  EXPECT_EQ(FirstSectionAtOrAboveKp(*survey, 0), 0);
}

}  // namespace
}  // namespace kawax
