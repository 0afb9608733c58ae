// Bed and bank heights, flow area and wetted perimeter of hand-made sections.
#include "compute/hydraulics/section_geometry.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "hydraulics_fixtures.h"
#include "base/printf.h"
#include "model/legend.h"

namespace kawax {
namespace {

using testing::SetPoints;
using testing::TestPoint;

constexpr int k3 = legend::kLeveeShoulder;
constexpr int k48 = legend::kDeepestBed;
constexpr int k50 = legend::kRangeLimit;

struct Geometry {
  float area;
  float perimeter;
};

Geometry At(const Section& section, float z) {
  WorkingSection work;
  BuildWorkingSection(section, z, work);
  Geometry g{FlowArea(work), WettedPerimeter(work)};
  float area = 0, perimeter = 0;
  FlowAreaAndPerimeter(work, area, perimeter);
  EXPECT_EQ(area, g.area);
  EXPECT_EQ(perimeter, g.perimeter);
  return g;
}

class SectionGeometryTest : public ::testing::Test {
 protected:
  std::unique_ptr<Section> section = std::make_unique<Section>();
};

TEST_F(SectionGeometryTest, VNotchGivesTriangleAndBothSlopes) {
  SetPoints(*section, {{0, 5, k3}, {10, 0, k48}, {20, 5, k3}});
  // Water edges at L 6 and 14, 2 m deep.
  const Geometry g = At(*section, 2.0f);
  EXPECT_FLOAT_EQ(g.area, 8.0f);
  EXPECT_FLOAT_EQ(g.perimeter, Round3(2.0f * std::sqrt(16.0f + 4.0f)));
}

TEST_F(SectionGeometryTest, TwoPoolsAreSummed) {
  SetPoints(*section, {{0, 5, k3}, {5, 0}, {10, 3}, {15, 0, k48}, {20, 5, k3}});
  const Geometry g = At(*section, 2.0f);
  // Each pool: 2 m deep, 16/3 m wide at the surface.
  EXPECT_NEAR(g.area, 2 * 16.0 / 3.0, 0.0015);
  const double slopes = 2 * std::sqrt(8.0) + 2 * std::sqrt(100.0 / 9.0 + 4.0);
  EXPECT_NEAR(g.perimeter, slopes, 0.0015);
}

TEST_F(SectionGeometryTest, NothingWetBelowTheBedOrAboveBothLimits) {
  SetPoints(*section, {{0, 5, k3}, {10, 1, k48}, {20, 4, k3}});
  for (float z : {0.5f, 1.0f, 4.5f, 6.0f}) {
    const Geometry g = At(*section, z);
    EXPECT_EQ(g.area, 0.0f) << z;
    EXPECT_EQ(g.perimeter, 0.0f) << z;
  }
}

TEST_F(SectionGeometryTest, WaterBeyondTheLimitsIsNotCounted) {
  // A pool outside the left shoulder, and ground falling away beyond the right one.
  SetPoints(*section, {{0, 6}, {5, 1}, {10, 6, k3}, {20, 0, k48}, {30, 6, k3}, {40, 0}});
  const Geometry g = At(*section, 3.0f);
  EXPECT_FLOAT_EQ(g.area, 15.0f);  // only the middle: 3 m deep, edges at L 15 and 25
}

TEST_F(SectionGeometryTest, RangeLimitsBecomeVerticalWalls) {
  // Without walls the whole span would lie under the level and nothing would
  // count; the walls at L 10 and 30 hold the water.
  SetPoints(*section, {{0, 3}, {10, 2, k50}, {20, 0, k48}, {30, 2, k50}, {40, 3}});
  const Geometry g = At(*section, 5.0f);
  EXPECT_FLOAT_EQ(g.area, 80.0f);  // 20 m x 5 m less the ground's 20 m2
  EXPECT_NEAR(g.perimeter, 3.0 + 2 * std::sqrt(104.0) + 3.0, 0.0015);
}

TEST_F(SectionGeometryTest, OnlyTheOutermostRangeLimitsCount) {
  SetPoints(*section,
            {{0, 1, k50}, {5, 1.5f, k50}, {20, 0, k48}, {35, 1.5f, k50}, {40, 1, k50}, {45, 9}});
  // Walls at L 0 and 40 (inner walls at 5 and 35 would give 37.5 m2).
  EXPECT_FLOAT_EQ(At(*section, 2.0f).area, 80.0f - 35.0f);
}

TEST_F(SectionGeometryTest, WorkingSectionLeavesTheSurveyAlone) {
  SetPoints(*section, {{0, 2, k50}, {10, 0, k48}, {20, 2, k50}});
  section->l_scale = 2.0f;
  section->l_offset = 100.0f;
  WorkingSection work;
  BuildWorkingSection(*section, 1.0f, work);
  // The walls take the limits' transformed L in slots 0 and n + 1.
  EXPECT_EQ(work.left_wall, 0);
  EXPECT_EQ(work.right_wall, 4);
  EXPECT_FLOAT_EQ(work.l[0], 100.0f);
  EXPECT_FLOAT_EQ(work.h[4], 6.0f);
  SetWorkingLevel(work, 3.0f);
  EXPECT_FLOAT_EQ(work.h[0], 8.0f);
  EXPECT_FLOAT_EQ(FlowArea(work), 2 * (20 * 3.0f) - 2 * (2 * 20.0f / 2));
  EXPECT_EQ(section->points[1].l, 0.0f);
  EXPECT_EQ(section->points[0].h, 0.0f);
}

TEST_F(SectionGeometryTest, SideWithNoHeightAboveZeroIsBoundedByItsHighestPoint) {
  // No shoulder, no range limit, every height below 0 m. The limits are the
  // highest points of each side (L 20 and 40), not the empty slot at L 0, H 0.
  SetPoints(*section, {{10, -3}, {20, -1}, {30, -5, k48}, {40, -1}, {50, -3}});
  const Geometry g = At(*section, -2.0f);
  EXPECT_FLOAT_EQ(g.area, 22.5f);  // 3 m deep, edges at L 22.5 and 37.5
  EXPECT_NEAR(g.perimeter, 2 * std::sqrt(7.5 * 7.5 + 9.0), 0.0015);
}

TEST_F(SectionGeometryTest, AreaIsRoundedToTheMillimetreAwayFromZero) {
  // A triangle of exactly 2.0625 m2; mirrored by an L scale of -1 the shoelace
  // gives -2.0625 m2.
  SetPoints(*section, {{0, 3, k3}, {1, 1.5f}, {2.375f, 0, k48}, {3.75f, 1.5f}, {5, 3, k3}});
  EXPECT_FLOAT_EQ(At(*section, 1.5f).area, 2.063f);
  section->l_scale = -1.0f;
  EXPECT_FLOAT_EQ(At(*section, 1.5f).area, -2.063f);
}

TEST_F(SectionGeometryTest, BedAndBankHeights) {
  struct Case {
    const char* name;
    std::vector<TestPoint> points;
    float bed;
    float bank;
  };
  const Case cases[] = {
      {"shoulders nearest the deepest bed",
       {{0, 9, k3}, {1, 8, k3}, {2, 1, k48}, {3, 7, k3}, {4, 9, k3}},
       1,
       7},
      {"no shoulder: highest point", {{0, 6}, {1, 8}, {2, 1, k48}, {3, 7}, {4, 3}}, 1, 7},
      {"bed of legend 48, not the lowest", {{0, 6}, {1, 0.5f}, {2, 1, k48}, {3, 7}}, 1, 6},
      {"no legend 48: lowest, split at n / 2",
       {{0, 1}, {1, 2}, {2, 5, k3}, {3, 6, k3}, {4, 1}, {5, 0.5f}, {6, 1}},
       0.5f,
       5},
      {"legend 50 multiplies its side by ten",
       {{0, 5, k50}, {1, 4, k3}, {2, 1, k48}, {3, 6, k3}},
       1,
       6},
      {"both sides with legend 50", {{0, 5, k50}, {1, 4}, {2, 1, k48}, {3, 6}, {4, 5, k50}}, 1, 50},
  };
  for (const Case& c : cases) {
    SetPoints(*section, c.points);
    const BedAndBankHeight bb = GetBedAndBankHeight(*section);
    EXPECT_FLOAT_EQ(bb.bed, c.bed) << c.name;
    EXPECT_FLOAT_EQ(bb.bank, c.bank) << c.name;
  }
}

// The area and perimeter summed point by point from the working copy's heights,
// the plain reading of the definition: every stretch from the last dry point k
// to the last wet point l, the shoelace sum from the left edge on, the ground
// line's length from the left edge to the right one.
Geometry PointByPoint(const WorkingSection& work) {
  const float z = work.level;
  const auto& L = work.l;
  const auto& H = work.h;
  const int b = work.right_limit;
  float area = 0.0f;
  float perimeter = 0.0f;
  for (int c = work.left_limit;;) {
    int k = c;
    while (k < b && !(H[k] >= z && H[k + 1] < z)) ++k;
    if (k >= b) break;
    int l = k;
    while (l < b && !(H[l] < z && H[l + 1] >= z)) ++l;
    if (l >= b) break;
    const float left = L[k] + (z - H[k]) * (L[k + 1] - L[k]) / (H[k + 1] - H[k]);
    const float right = L[l] + (z - H[l]) * (L[l + 1] - L[l]) / (H[l + 1] - H[l]);
    float sum = left * (H[k + 1] - z);
    float length = 0.0f;
    float last_l = left;
    float last_h = z;
    for (int p = k + 1; p <= l; ++p) {
      sum += L[p] * ((p == l ? z : H[p + 1]) - (p == k + 1 ? z : H[p - 1]));
      length += std::sqrt((L[p] - last_l) * (L[p] - last_l) + (H[p] - last_h) * (H[p] - last_h));
      last_l = L[p];
      last_h = H[p];
    }
    sum += right * (z - H[l]);
    length += std::sqrt((right - last_l) * (right - last_l) + (z - last_h) * (z - last_h));
    area += sum * 0.5f;
    perimeter += length;
    c = l + 1;
  }
  return {Round3(area), Round3(perimeter)};
}

std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }

// The sums kept per section must give exactly the point-by-point values, to the
// bit, as the flow tables are compared byte for byte: on rough ground with many
// pools, with and without walls at range limits, for levels met in any order on
// one working copy (the walls move with the level) and after the copy was used
// for a longer section.
TEST_F(SectionGeometryTest, StoredSumsEqualThePointByPointSumsToTheBit) {
  std::srand(17);
  auto random = [](float low, float high) {
    return low + (high - low) * static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX);
  };
  auto work = std::make_unique<WorkingSection>();
  int compared = 0;
  for (const int n : {999, 3, 40, 2, 333, 17, 999, 1}) {
    for (const bool walls : {false, true}) {
      std::vector<TestPoint> points;
      for (int k = 1; k <= n; ++k) {
        // A valley with ripples deep enough to leave pools and islands.
        const float x =
            (static_cast<float>(k) - 0.5f * static_cast<float>(n)) / static_cast<float>(n);
        const float h = std::round((8.0f * x * x + random(-0.6f, 0.6f)) * 1000.0f) / 1000.0f;
        points.push_back({static_cast<float>(k) * 0.37f + random(0.0f, 0.2f), h});
      }
      if (n >= 3) {
        points[static_cast<size_t>(n / 2)].legend = k48;
        if (walls) points[static_cast<size_t>(n / 8)].legend = k50;
        if (walls) points[static_cast<size_t>(n - 1 - n / 8)].legend = k50;
      }
      SetPoints(*section, points);
      section->l_scale = 1.25f;
      section->l_offset = -3.5f;
      BuildWorkingSection(*section, 0.0f, *work);
      for (int trial = 0; trial < 60; ++trial) {
        const float z = std::round(random(-0.8f, 2.5f) * 10000.0f) / 10000.0f;
        SetWorkingLevel(*work, z);
        const Geometry expected = PointByPoint(*work);
        float area = -1, perimeter = -1;
        FlowAreaAndPerimeter(*work, area, perimeter);
        // Bit patterns, so that -0 and 0 (printed "-0.000" and "0.000") differ.
        EXPECT_EQ(Bits(area), Bits(expected.area)) << n << " points at " << z;
        EXPECT_EQ(Bits(perimeter), Bits(expected.perimeter)) << n << " points at " << z;
        EXPECT_EQ(Bits(FlowArea(*work)), Bits(expected.area)) << n << " points at " << z;
        EXPECT_EQ(Bits(WettedPerimeter(*work)), Bits(expected.perimeter))
            << n << " points at " << z;
        compared += expected.area != 0.0f;
      }
    }
  }
  EXPECT_GT(compared, 500);  // most levels found water
}

}  // namespace
}  // namespace kawax
