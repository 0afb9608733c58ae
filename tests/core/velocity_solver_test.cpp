#include "compute/hydraulics/velocity_solver.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kawax {
namespace {

ActiveSubsections Active(std::initializer_list<int> subsections) {
  ActiveSubsections active;
  for (int s : subsections) active.index[static_cast<size_t>(active.count++)] = s;
  return active;
}

SubsectionProperties OpenChannel(double area, double perimeter, double n) {
  SubsectionProperties p;
  p.area = area;
  p.perimeter = perimeter;
  p.roughness = n;
  return p;
}

// Manning velocity for unit slope: sqrt(A R^(1/3) / (n² Sb)) = R^(2/3) / n.
double ManningFactor(const SubsectionProperties& p) {
  const double r = p.area / p.perimeter;
  return std::sqrt(p.area * std::pow(r, 1.0 / 3) / (p.roughness * p.roughness * p.perimeter));
}

TEST(LeastSquaresSolverTest, SolvesANonlinearSystem) {
  // Rosenbrock's valley as residuals: 10 (x2 - x1²), 1 - x1; root (1, 1).
  struct Valley : ResidualFunction {
    void Evaluate(const SolverVector& x, SolverVector& f) const override {
      f[0] = 10 * (x[1] - x[0] * x[0]);
      f[1] = 1 - x[0];
    }
  } valley;
  const SolverResult result = SolveLeastSquares(2, {-1.2, 1.0}, valley);
  EXPECT_EQ(result.stop, SolverStop::kConverged);
  EXPECT_NEAR(result.x[0], 1.0, 1e-6);
  EXPECT_NEAR(result.x[1], 1.0, 1e-6);
  EXPECT_LT(result.sum_of_squares, 1e-12);
}

TEST(LeastSquaresSolverTest, ReportsThePoorFitOfASystemWithoutRoot) {
  // x² + 1 never vanishes: the best point is 0 with a sum of squares of 1.
  struct NoRoot : ResidualFunction {
    void Evaluate(const SolverVector& x, SolverVector& f) const override { f[0] = x[0] * x[0] + 1; }
  } no_root;
  const SolverResult result = SolveLeastSquares(1, {3.0}, no_root);
  EXPECT_NEAR(result.x[0], 0.0, 1e-2);
  EXPECT_NEAR(result.sum_of_squares, 1.0, 1e-3);
  EXPECT_LE(result.calls, 400 + 2);
}

TEST(LeastSquaresSolverTest, StopsWhenNoUnknownMovesAnyResidual) {
  // A constant residual: the Jacobian is zero and the damping starts at 0.
  struct Constant : ResidualFunction {
    void Evaluate(const SolverVector&, SolverVector& f) const override { f[0] = 2; }
  } constant;
  const SolverResult result = SolveLeastSquares(1, {5.0}, constant);
  EXPECT_EQ(result.x[0], 5.0);
  EXPECT_EQ(result.sum_of_squares, 4.0);
}

TEST(VelocitySolverTest, OneOpenSubsectionGivesTheManningVelocity) {
  SubsectionTable properties{};
  properties[1] = OpenChannel(40.0, 24.0, 0.03);
  SubsectionValues m{};
  const ActiveSubsections active = Active({1});
  const double r = SolveVelocityFactors(active, properties, m);
  const double x = ManningFactor(properties[1]);
  EXPECT_NEAR(m[1], x, 1e-6 * x);
  EXPECT_LT(r, 0.01);

  SubsectionValues u{};
  const double q = 100.0;
  const double ie = SolveVelocities(active, m, properties, q, u);
  EXPECT_NEAR(ie, std::pow(q / (40.0 * x), 2), 1e-9);
  EXPECT_NEAR(u[1], x * std::sqrt(ie), 1e-6);
  EXPECT_NEAR(u[1] * 40.0, q, 1e-4);
}

TEST(VelocitySolverTest, VelocitiesScaleTheFactorsToCarryTheDischarge) {
  SubsectionTable properties{};
  properties[2].area = 12.5;
  properties[3].area = 80.0;
  properties[5].area = 3.2;
  SubsectionValues m{};
  m[2] = 3.0;
  m[3] = 11.0;
  m[5] = 0.7;
  m[4] = 99.0;  // not active: ignored
  const ActiveSubsections active = Active({2, 3, 5});
  const double q = 250.0;
  SubsectionValues u{};
  u.fill(7.0);
  const double ie = SolveVelocities(active, m, properties, q, u);
  const double sum = 3.0 * 12.5 + 11.0 * 80.0 + 0.7 * 3.2;
  // c = 100 Q / Σ m A, so Ie = (0.01 c)² = (Q / Σ m A)².
  EXPECT_NEAR(ie, (q / sum) * (q / sum), 1e-6 * ie);
  for (int s : {2, 3, 5}) EXPECT_NEAR(u[s], q * m[s] / sum, 1e-6) << s;
  for (int s : {0, 1, 4, 6, 14}) EXPECT_EQ(u[s], 0.0) << s;
}

TEST(VelocitySolverTest, OpenWaterMixingIsSignedByThePreviousFactors) {
  // A deep main channel (2) beside a shallow, rough floodplain (1), sharing an
  // interface of open water.
  SubsectionTable properties{};
  properties[1] = OpenChannel(10.0, 20.0, 0.05);
  properties[2] = OpenChannel(60.0, 25.0, 0.03);
  properties[1].swp_right = 0.5;
  properties[1].fp_right = 0.02;
  properties[2].swp_left = 0.5;
  properties[2].fp_left = 0.02;
  const ActiveSubsections active = Active({1, 2});
  const double k = 0.5 * 0.02 / 9.8;

  // Residual of subsection s at the factors m with the signs given.
  auto residual = [&](int s, const SubsectionValues& m, double sign) {
    const SubsectionProperties& p = properties[static_cast<size_t>(s)];
    const double r = p.area / p.perimeter;
    const double x = m[static_cast<size_t>(s)];
    const double d = m[1] - m[2];
    return p.roughness * p.roughness * p.perimeter / std::pow(r, 0.3333333333333333) * x * x -
           p.area + k * sign * d * d;
  };

  // First call of a run: every factor 0, so both terms are +: the mixing slows both.
  SubsectionValues m{};
  EXPECT_LT(SolveVelocityFactors(active, properties, m), 0.01);
  EXPECT_NEAR(residual(1, m, +1), 0.0, 1e-4);
  EXPECT_NEAR(residual(2, m, +1), 0.0, 1e-4);
  EXPECT_LT(m[1], ManningFactor(properties[1]));
  ASSERT_LT(m[1], m[2]);

  // Second call: the slower floodplain is now dragged along (term −), the main
  // channel still slowed (+).
  EXPECT_LT(SolveVelocityFactors(active, properties, m), 0.01);
  EXPECT_NEAR(residual(1, m, -1), 0.0, 1e-4);
  EXPECT_NEAR(residual(2, m, +1), 0.0, 1e-4);
  EXPECT_GT(m[1], ManningFactor(properties[1]));
}

TEST(VelocitySolverTest, MissingNeighbourLeavesTheInterfaceTermOut) {
  // Sw' set towards the left on the first active subsection: no neighbour there.
  SubsectionTable properties{};
  properties[3] = OpenChannel(40.0, 24.0, 0.03);
  properties[3].swp_left = 1.0;
  properties[3].fp_left = 0.5;
  SubsectionValues m{};
  EXPECT_LT(SolveVelocityFactors(Active({3}), properties, m), 0.01);
  EXPECT_NEAR(m[3], ManningFactor(properties[3]), 1e-6 * m[3]);
}

TEST(VelocitySolverTest, NoneOrMoreThanEightCarryingFlowIsIndeterminate) {
  SubsectionTable properties{};
  for (int s = 1; s <= 10; ++s) properties[static_cast<size_t>(s)] = OpenChannel(5.0, 6.0, 0.03);
  for (const ActiveSubsections& active :
       {Active({}), Active({1, 2, 3, 4, 5, 6, 7, 8, 9}), Active({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})}) {
    SCOPED_TRACE(active.count);
    SubsectionValues m{};
    m.fill(3.0);
    EXPECT_GE(SolveVelocityFactors(active, properties, m), 0.01);
    for (double v : m) EXPECT_EQ(v, 3.0);
    SubsectionValues u{};
    u.fill(1.0);
    EXPECT_EQ(SolveVelocities(active, m, properties, 100.0, u), 0.0);
    for (double v : u) EXPECT_EQ(v, 0.0);
  }
  // Eight is still within the solver's reach.
  SubsectionValues m{};
  EXPECT_LT(SolveVelocityFactors(Active({1, 2, 3, 4, 5, 6, 7, 8}), properties, m), 0.01);
}

}  // namespace
}  // namespace kawax
