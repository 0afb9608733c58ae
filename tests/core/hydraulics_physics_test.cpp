// The standard step profile against open-channel hydraulics worked out here, not
// against the program's own formulas: normal depth on a prismatic channel, and an
// M1 backwater curve integrated numerically.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "compute/hydraulics/nonuniform_flow.h"
#include "hydraulics_fixtures.h"
#include "model/legend.h"

namespace kawax {
namespace {

using testing::SetPoints;

// A rectangular channel 50 m wide, a section every 200 m on a slope of 1/1000,
// levees 10 m above the bed, Manning's n 0.03.
constexpr double kWidth = 50.0;
constexpr double kSlope = 0.001;
constexpr double kReach = 200.0;
constexpr double kN = 0.03;
constexpr double kG = 9.8;
constexpr int kSections = 41;

double Area(double y) { return kWidth * y; }
double Radius(double y) { return Area(y) / (kWidth + 2 * y); }
double ManningDischarge(double y) {
  return Area(y) * std::pow(Radius(y), 2.0 / 3.0) * std::sqrt(kSlope) / kN;
}
double FrictionSlope(double y, double q) {
  const double a = Area(y);
  return kN * kN * q * q / (a * a * std::pow(Radius(y), 4.0 / 3.0));
}
double FroudeSquared(double y, double q) {
  const double a = Area(y);
  return q * q * kWidth / (kG * a * a * a);
}

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    survey = MakeSurvey();
    for (int s = 1; s <= kSections; ++s) {
      Section& section = survey->section(s);
      const float bed = 10.0f + 0.2f * static_cast<float>(s - 1);
      const float top = bed + 10.0f;
      const float w = static_cast<float>(kWidth);
      SetPoints(section, {{0, top, legend::kLeveeShoulder},
                          {0, bed},
                          {w / 2, bed, legend::kDeepestBed},
                          {w, bed},
                          {w, top, legend::kLeveeShoulder}});
      section.header.kp = 0.2f * static_cast<float>(s - 1);
      section.header.flow_distance = static_cast<float>(kReach);
    }
    survey->section_count = kSections;
    roughness.fill(static_cast<float>(kN));
  }

  // Depth (level minus bed) of every section in the table, from the start on.
  std::vector<double> Depths(float start_depth, double q) {
    const FlowConditions conditions{0.0f, 10.0f + start_depth, static_cast<float>(q)};
    const StandardStepResult result = StandardStepTable(*survey, conditions, roughness);
    EXPECT_EQ(result.outcome, StandardStepOutcome::kComplete);
    std::vector<double> depths;
    for (const StandardStepRow& row : result.rows) {
      EXPECT_TRUE(row.WithinBanks());
      depths.push_back(row.level - row.bed);
    }
    EXPECT_EQ(depths.size(), static_cast<size_t>(kSections));
    return depths;
  }

  std::unique_ptr<Survey> survey;
  SectionRoughness roughness;
};

TEST_F(ProfileTest, ManningDischargeKeepsNormalDepth) {
  const double normal = 2.0;
  const auto depths = Depths(2.0f, ManningDischarge(normal));
  for (size_t s = 0; s < depths.size(); ++s) EXPECT_NEAR(depths[s], normal, 0.005) << s + 1;
}

TEST_F(ProfileTest, BackwaterCurveFollowsTheGraduallyVariedFlowEquation) {
  const double q = ManningDischarge(2.0);
  const double start = 4.0;
  const auto depths = Depths(static_cast<float>(start), q);

  // dy/dx = (S0 - Sf) / (1 - Fr^2) with x downstream; marching upstream by RK4
  // in 1 m steps.
  auto slope_upstream = [&](double y) {
    return -(kSlope - FrictionSlope(y, q)) / (1.0 - FroudeSquared(y, q));
  };
  double y = start;
  for (int s = 1; s <= kSections; ++s) {
    if (s > 1) {
      for (int step = 0; step < static_cast<int>(kReach); ++step) {
        const double k1 = slope_upstream(y);
        const double k2 = slope_upstream(y + 0.5 * k1);
        const double k3 = slope_upstream(y + 0.5 * k2);
        const double k4 = slope_upstream(y + k3);
        y += (k1 + 2 * k2 + 2 * k3 + k4) / 6.0;
      }
    }
    EXPECT_NEAR(depths[static_cast<size_t>(s - 1)], y, 0.02) << "section " << s;
  }
  // A real backwater: a kilometre upstream the water still stands a metre above
  // normal depth, and by the end of the 8 km it has fallen back to it.
  EXPECT_GT(depths[5], 3.0);
  EXPECT_NEAR(depths.back(), 2.0, 0.005);
}

}  // namespace
}  // namespace kawax
