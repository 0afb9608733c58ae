#include "compute/hydraulics/subsection_properties.h"

#include <gtest/gtest.h>

#include <cmath>

#include "quasi2d_fixtures.h"
#include "model/division_table.h"

namespace kawax {
namespace {

using testing::BuildDividedSection;

constexpr double kTol = 1e-9;

void SetParam(Section& section, int row, BoundaryParam param, double v) {
  section.boundary[static_cast<size_t>(row)][param] = v;
}

// Levee shoulders at both ends, boundaries 1 and 2 at L = 20 and 40, bed at 9 m.
class TwoBoundarySection : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildDividedSection(section, {{0, 14, legend::kLeveeShoulder},
                                  {20, 10, 61},
                                  {30, 9, legend::kDeepestBed},
                                  {40, 10, 62},
                                  {60, 14, legend::kLeveeShoulder}});
  }
  Section section;
};

TEST(SubsectionPropertiesTest, SectionWithoutBoundariesIsOneOpenChannel) {
  Section section;
  BuildDividedSection(section, {{0, 5, legend::kLeveeShoulder},
                                {10, 0, legend::kDeepestBed},
                                {20, 5, legend::kLeveeShoulder}});
  const SubsectionGeometry g(section, 2.0);
  ASSERT_EQ(g.SubsectionCount(), 1);
  // Water edges at L = 6 and 14: a triangle 8 m wide and 2 m deep.
  EXPECT_NEAR(g.Area(1), 8.0, kTol);
  // Two wetted slopes of sqrt(4² + 2²) = 8.94427..., rounded to 8.944.
  const SubsectionPerimeter p = g.PerimeterAndRoughness(1);
  EXPECT_NEAR(p.perimeter, 8.944, kTol);
  EXPECT_NEAR(p.roughness, 0.03, kTol);
  const SubsectionInterfaces i = g.Interfaces(1);
  for (double v : {i.sw_left, i.f_left, i.sw_right, i.f_right, i.swp_left, i.fp_left, i.swp_right,
                   i.fp_right}) {
    EXPECT_EQ(v, 0.0);
  }
}

TEST(SubsectionPropertiesTest, OpenWaterCountsEveryPoolBetweenTheSpanEnds) {
  // Two pools separated by a hump above the level: both count.
  Section section;
  BuildDividedSection(section, {{0, 5, legend::kLeveeShoulder},
                                {10, 1, 0},
                                {20, 4, 0},
                                {30, 1, legend::kDeepestBed},
                                {40, 5, legend::kLeveeShoulder}});
  // z = 3: pool 1 from L = 5 to 16.667, pool 2 from 23.333 to 35.
  // Areas: 2*5/2 + 2*6.667/2 on each side = 11.667 each.
  EXPECT_NEAR(GetSubsectionArea(section, 1, 3.0), 23.333, kTol);
}

TEST_F(TwoBoundarySection, MiddleSubsectionUnderASlopingCanopy) {
  SetParam(section, 1, kTreeHeightRight, 12.0);  // T1
  SetParam(section, 2, kTreeHeightLeft, 11.0);   // T2
  ComputeTreeLineLimits(section);
  // W = 20: only the wedge above the canopy line from 12 m down to 11 m flows.
  EXPECT_NEAR(GetSubsectionArea(section, 2, 11.5), 2.5, kTol);
  EXPECT_NEAR(GetSubsectionPerimeterAndRoughness(section, 2, 11.5).perimeter,
              RoundSubsectionValue(std::sqrt(10.0 * 10.0 + 0.5 * 0.5)), kTol);
  // Above both ends: a trapezoid on the whole canopy line.
  EXPECT_NEAR(GetSubsectionArea(section, 2, 13.0), (1.0 + 2.0) * 20 / 2, kTol);
  EXPECT_NEAR(GetSubsectionPerimeterAndRoughness(section, 2, 13.0).perimeter,
              RoundSubsectionValue(std::sqrt(401.0)), kTol);
  // Below both: nothing.
  EXPECT_EQ(GetSubsectionArea(section, 2, 10.5), 0.0);
}

TEST_F(TwoBoundarySection, MiddleCanopyFallsBackToTheGroundAtAnUnsetSide) {
  // Only the left boundary's right side has trees (12 m); the right end of the
  // canopy line is the ground at boundary 2 (10 m). Rising from the right: the
  // wedge at z = 11 is 1² × 20 / (2 × 2) = 5.
  SetParam(section, 1, kTreeHeightRight, 12.0);
  EXPECT_NEAR(GetSubsectionArea(section, 2, 11.0), 5.0, kTol);
}

TEST_F(TwoBoundarySection, EndSubsectionUnderALevelCanopy) {
  SetParam(section, 1, kTreeHeightLeft, 12.0);
  ComputeTreeLineLimits(section);
  ASSERT_EQ(section.division[kLeftTreeLimitRow], 1);
  // The water does not reach above the canopy.
  EXPECT_EQ(GetSubsectionArea(section, 1, 11.5), 0.0);
  EXPECT_EQ(GetSubsectionPerimeterAndRoughness(section, 1, 11.5).perimeter, 0.0);
  // At 13 m the canopy line starts where the levee slope falls to 12 m:
  // J = (14 - 12) / (14 - 10) × 20 = 10, so A = (20 - 10) × 1 and Sb = 10.
  EXPECT_NEAR(GetSubsectionArea(section, 1, 13.0), 10.0, kTol);
  EXPECT_NEAR(GetSubsectionPerimeterAndRoughness(section, 1, 13.0).perimeter, 10.0, kTol);
}

TEST_F(TwoBoundarySection, LastSubsectionCutsAtTheRightTreeLineLimit) {
  SetParam(section, 2, kTreeHeightRight, 11.0);
  ComputeTreeLineLimits(section);
  ASSERT_EQ(section.division[kRightTreeLimitRow], 5);
  // J = (14 - 11) / (14 - 10) × 20 = 15; A = (20 - 15) × (12 - 11).
  EXPECT_NEAR(GetSubsectionArea(section, 3, 12.0), 5.0, kTol);
  EXPECT_NEAR(GetSubsectionPerimeterAndRoughness(section, 3, 12.0).perimeter, 5.0, kTol);
}

TEST_F(TwoBoundarySection, InterfaceHeightsAgainstTreesAndOpenWater) {
  struct Case {
    const char* name;
    int subsection;
    double own_tree, other_tree;  // at boundary 1, seen from the subsection
    double z;
    double sw, swp;
  };
  const Case cases[] = {
      // Own side without trees, ground 10 m, neighbour's trees 12 m, level 13 m.
      {"right, no own trees", 1, 999.0, 12.0, 13.0, 2.0, 1.0},
      // Own trees 11 m below the neighbour's 12 m, level between them.
      {"left, below other trees", 2, 11.0, 12.0, 11.5, 0.5, 0.0},
      // Own trees as high as the neighbour's: all open water above them.
      {"own trees not lower", 2, 12.0, 12.0, 13.0, 0.0, 1.0},
      // Neighbour without trees.
      {"other unset", 1, 999.0, 999.0, 12.0, 0.0, 2.0},
      // Level at the base: dry.
      {"level at base", 1, 999.0, 12.0, 10.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool right = c.subsection == 1;  // subsection 1 meets boundary 1 on its right
    SetParam(section, 1, right ? kTreeHeightLeft : kTreeHeightRight, c.own_tree);
    SetParam(section, 1, right ? kTreeHeightRight : kTreeHeightLeft, c.other_tree);
    const SubsectionInterfaces i = GetSubsectionInterfaces(section, c.subsection, c.z);
    EXPECT_NEAR(right ? i.sw_right : i.sw_left, c.sw, kTol);
    EXPECT_NEAR(right ? i.swp_right : i.swp_left, c.swp, kTol);
  }
}

TEST_F(TwoBoundarySection, InterfaceCoefficientsComeFromTheFacingSides) {
  SetParam(section, 1, kMixingFRight, 0.1);
  SetParam(section, 1, kMixingFPrimeRight, 0.05);
  SetParam(section, 2, kMixingFLeft, 0.2);
  // f'L of boundary 2 stays unset and counts as 0.
  const SubsectionInterfaces i = GetSubsectionInterfaces(section, 2, 12.0);
  EXPECT_NEAR(i.f_left, 0.1, kTol);
  EXPECT_NEAR(i.fp_left, 0.05, kTol);
  EXPECT_NEAR(i.f_right, 0.2, kTol);
  EXPECT_EQ(i.fp_right, 0.0);
  // Open water on both sides of both boundaries: Sw' is the depth over the ground.
  EXPECT_NEAR(i.swp_left, 2.0, kTol);
  EXPECT_NEAR(i.swp_right, 2.0, kTol);
  // The first subsection has no left interface at all.
  const SubsectionInterfaces first = GetSubsectionInterfaces(section, 1, 12.0);
  EXPECT_EQ(first.f_left, 0.0);
  EXPECT_EQ(first.swp_left, 0.0);
}

TEST(SubsectionPropertiesTest, BoundaryOutsideTheFlowLimitsCarriesNothing) {
  // Boundary 1 stands left of the left levee shoulder, on the landside.
  Section section;
  BuildDividedSection(section, {{0, 11, 61},
                                {5, 10, 0},
                                {10, 14, legend::kLeveeShoulder},
                                {30, 9, legend::kDeepestBed},
                                {50, 14, legend::kLeveeShoulder}});
  const SubsectionGeometry g(section, 12.0);
  // Subsection 1 lies wholly outside the flow: no area, no perimeter.
  EXPECT_EQ(g.Area(1), 0.0);
  EXPECT_EQ(g.PerimeterAndRoughness(1).perimeter, 0.0);
  const SubsectionInterfaces i = g.Interfaces(1);
  EXPECT_EQ(i.swp_right, 0.0);
  EXPECT_EQ(g.Interfaces(2).swp_left, 0.0);
  EXPECT_GT(g.Area(2), 0.0);
}

TEST(SubsectionPropertiesTest, ComputationRangeWallBoundsTheFlow) {
  // A legend-50 point on the left: a wall at its L cuts off the low ground beyond
  // it, which the high point at the far left would otherwise enclose.
  Section section;
  BuildDividedSection(section, {{0, 8, 0},
                                {5, 0, 0},
                                {10, 3, legend::kRangeLimit},
                                {20, 0, legend::kDeepestBed},
                                {30, 5, legend::kLeveeShoulder}});
  const SubsectionGeometry g(section, 4.0);
  // (1 + 4) × 10 / 2 from the wall to the bed, 4² × 10 / (2 × 5) up the right slope.
  EXPECT_NEAR(g.Area(1), 41.0, kTol);
  // The wall's wetted metre, the submerged slope sqrt(10² + 3²), the right slope
  // to its water edge sqrt(8² + 4²).
  EXPECT_NEAR(g.PerimeterAndRoughness(1).perimeter, 20.385, kTol);
}

TEST(SubsectionPropertiesTest, RoughnessMeansOfTheFacingSides) {
  Section section;
  BuildDividedSection(section, {{0, 14, legend::kLeveeShoulder},
                                {20, 10, 61},
                                {30, 9, legend::kDeepestBed},
                                {40, 10, 62},
                                {50, 10, 63},
                                {60, 14, legend::kLeveeShoulder}});
  SetParam(section, 1, kRoughnessLeft, 0.040);
  SetParam(section, 1, kRoughnessRight, 0.035);
  SetParam(section, 2, kRoughnessLeft, 0.030);
  SetParam(section, 3, kRoughnessRight, 0.025);
  // Boundary 2's right side and boundary 3's left side stay unset (999).
  struct Case {
    int subsection;
    double n;
  };
  const Case cases[] = {
      {1, 0.040},                // NL[1] alone
      {2, 0.033},                // (0.035 + 0.030) / 2 = 0.0325, rounded up
      {3, (999.0 + 999.0) / 2},  // unset values enter unchanged
      {4, 0.025},                // NR[3] alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subsection);
    EXPECT_NEAR(GetSubsectionPerimeterAndRoughness(section, c.subsection, 12.0).roughness, c.n,
                kTol);
  }
  // With trees the above-tree roughness is used instead.
  SetParam(section, 1, kTreeHeightRight, 11.0);
  SetParam(section, 1, kTreeRoughnessRight, 0.06);
  SetParam(section, 2, kTreeRoughnessLeft, 0.05);
  EXPECT_NEAR(GetSubsectionPerimeterAndRoughness(section, 2, 12.0).roughness, 0.055, kTol);
}

TEST(SubsectionPropertiesTest, RoundingAddsOneHalfWhateverTheSign) {
  EXPECT_DOUBLE_EQ(RoundSubsectionValue(2.0625), 2.063);
  EXPECT_DOUBLE_EQ(RoundSubsectionValue(-2.0625), -2.062);
  EXPECT_DOUBLE_EQ(RoundSubsectionValue(-0.0004), 0.0);
}

}  // namespace
}  // namespace kawax
