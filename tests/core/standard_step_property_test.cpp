// The standard step's level search over many random single reaches: whatever the
// shape, slope, reach length and discharge, the upstream row is one of the three
// things the search may report, each checked with energies worked out here:
// - a balance at or above the critical level (○): the trial energy E meets the
//   known energy Φ1 within the bracket's 0.1 mm;
// - the critical level (限界水深) where even it has at least Φ1;
// - the bank height (×) where the water overtops (E at the bank below Φ1), or
//   where the specific energy still falls at the bank (critical at or above it).
// The areas and perimeters are the program's own, so that what is checked is the
// search, not the geometry (which its own tests check).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "compute/hydraulics/nonuniform_flow.h"
#include "compute/hydraulics/section_geometry.h"
#include "hydraulics_fixtures.h"
#include "model/legend.h"

namespace kawax {
namespace {

using testing::SetPoints;
using testing::TestPoint;

constexpr double kTwoG = 19.6;

// A cross-section shape: points left to right, heights above its deepest bed.
struct Shape {
  std::string kind;
  std::vector<TestPoint> points;
  double bank = 0;  // the lower end's height
};

double Uniform(std::mt19937& random, double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(random);
}
double LogUniform(std::mt19937& random, double low, double high) {
  return std::exp(Uniform(random, std::log(low), std::log(high)));
}

// Levee shoulders at both ends (the bank is the lower one), the deepest bed marked.
Shape Finish(std::string kind, std::vector<TestPoint> points) {
  points.front().legend = legend::kLeveeShoulder;
  points.back().legend = legend::kLeveeShoulder;
  auto deepest = std::min_element(points.begin(), points.end(),
                                  [](const TestPoint& a, const TestPoint& b) { return a.h < b.h; });
  deepest->legend = legend::kDeepestBed;
  const double bank = std::min(points.front().h, points.back().h);
  return {std::move(kind), std::move(points), bank};
}

Shape RandomShape(std::mt19937& random, int kind) {
  const float depth = static_cast<float>(Uniform(random, 2, 8));
  const float other = depth + static_cast<float>(Uniform(random, 0, 1.5));
  const bool left_lower = Uniform(random, 0, 1) < 0.5;
  const float left = left_lower ? depth : other, right = left_lower ? other : depth;
  auto f = [](double v) { return static_cast<float>(v); };
  switch (kind) {
    case 0: {  // V-shaped thalweg, sides of their own slopes
      const double a = Uniform(random, 1, 4), b = Uniform(random, 1, 4);
      return Finish("V", {{0, left}, {f(a * left), 0}, {f(a * left + b * right), right}});
    }
    case 1: {  // trapezoid
      const double w = Uniform(random, 5, 40), s = Uniform(random, 0, 3);
      return Finish("trapezoid", {{0, left},
                                  {f(s * left), 0},
                                  {f(s * left + w), 0},
                                  {f(s * left + w + s * right), right}});
    }
    case 2: {  // skewed parabola: a bed curved more steeply on one side
      const double wl = Uniform(random, 10, 60), wr = Uniform(random, 10, 60);
      std::vector<TestPoint> points;
      for (int k = -10; k <= 10; ++k) {
        const double t = k / 10.0;
        const double x = t < 0 ? wl * t : wr * t;
        const double top = t < 0 ? left : right;
        points.push_back({f(wl + x), f(top * t * t)});
      }
      return Finish("parabola", std::move(points));
    }
    case 3: {  // compound: a main channel with floodplains of its own widths
      const double main = Uniform(random, 0.3, 0.8) * depth;
      const double b = Uniform(random, 8, 40), s = Uniform(random, 0.5, 2);
      const double fl = Uniform(random, 10, 150), fr = Uniform(random, 0, 150);
      double x = 0;
      std::vector<TestPoint> points{{0, left}};
      x += 2 * (left - main);
      points.push_back({f(x), f(main)});
      x += fl;
      points.push_back({f(x), f(main)});
      x += s * main;
      points.push_back({f(x), 0});
      x += b;
      points.push_back({f(x), 0});
      x += s * main;
      points.push_back({f(x), f(main)});
      x += fr;
      points.push_back({f(x), f(main)});
      x += 2 * (right - main);
      points.push_back({f(x), right});
      return Finish("compound", std::move(points));
    }
    default: {  // natural-looking: a bed falling to a thalweg off centre and rising again
      const int n = 12;
      const int thalweg = 2 + static_cast<int>(Uniform(random, 0, n - 4));
      std::vector<TestPoint> points;
      double x = 0;
      for (int k = 0; k <= n; ++k) {
        double h;
        if (k == 0) h = left;
        else if (k == n) h = right;
        else if (k == thalweg) h = 0;
        else {
          const double t =
              k < thalweg ? 1.0 - double(k) / thalweg : double(k - thalweg) / (n - thalweg);
          const double top = k < thalweg ? left : right;
          h = top * std::pow(t, Uniform(random, 0.6, 1.6)) * Uniform(random, 0.85, 1.0);
        }
        points.push_back({f(x), f(h)});
        x += Uniform(random, 2, 15);
      }
      return Finish("natural", std::move(points));
    }
  }
}

// Top width and area of a shape at a depth, in double precision, with vertical
// walls above its ends: only to choose a discharge with a given critical depth.
double TopWidth(const Shape& shape, double y) {
  double width = 0;
  const auto& p = shape.points;
  for (size_t k = 0; k + 1 < p.size(); ++k) {
    const double h0 = p[k].h, h1 = p[k + 1].h, l0 = p[k].l, l1 = p[k + 1].l;
    if (h0 >= y && h1 >= y) continue;
    if (h0 < y && h1 < y) {
      width += l1 - l0;
      continue;
    }
    const double t = (y - h0) / (h1 - h0);
    width += h0 < y ? t * (l1 - l0) : (1 - t) * (l1 - l0);
  }
  return width;
}
double Area(const Shape& shape, double y) {
  const int steps = 400;
  double area = 0;
  for (int k = 0; k < steps; ++k) area += TopWidth(shape, y * (k + 0.5) / steps) * y / steps;
  return area;
}

// One reach: the program's row for the upstream section, and the energies of that
// section worked out here from the program's areas and perimeters.
class Reach {
 public:
  Reach(Survey& survey, const Shape& shape, double slope, double dx, double n, double q,
        double start_depth)
      : q_(q), n_(n), dx_(dx), bed2_(slope * dx) {
    for (int s = 1; s <= 2; ++s) {
      Section& section = survey.section(s);
      std::vector<TestPoint> points = shape.points;
      const float bed = static_cast<float>(s == 1 ? 0.0 : bed2_);
      for (TestPoint& p : points) p.h += bed;
      SetPoints(section, points);
      section.header.kp = static_cast<float>(s == 1 ? 0.0 : dx / 1000);
      section.header.flow_distance = static_cast<float>(dx);
    }
    survey.section_count = 2;
    bed2_ = GetBedAndBankHeight(survey.section(2)).bed;
    bank_ = GetBedAndBankHeight(survey.section(2)).bank;
    roughness_.fill(static_cast<float>(n));
    const float start = static_cast<float>(start_depth);
    result_ =
        StandardStepTable(survey, FlowConditions{0.0f, start, static_cast<float>(q)}, roughness_);
    BuildWorkingSection(survey.section(1), start, work_);
    const double a1 = Area(start), r1 = a1 / Perimeter(start);
    known_ = start_depth - (bed2_ - 0) + q * q / (kTwoG * a1 * a1) +
             n * n * dx * q * q / (2 * std::pow(r1, 4.0 / 3.0) * a1 * a1);
    BuildWorkingSection(survey.section(2), bed2_ + 0.5f, work_);
  }

  const StandardStepResult& result() const { return result_; }
  double bank() const { return bank_; }
  double known() const { return known_; }

  double Area(double z) {
    SetWorkingLevel(work_, static_cast<float>(z));
    return FlowArea(work_);
  }
  double Perimeter(double z) {
    SetWorkingLevel(work_, static_cast<float>(z));
    return WettedPerimeter(work_);
  }
  double Specific(double z) {
    const double a = Area(z);
    if (a <= 0) return std::numeric_limits<double>::infinity();
    return z - bed2_ + q_ * q_ / (kTwoG * a * a);
  }
  double Trial(double z) {
    const double a = Area(z);
    if (a <= 0) return -std::numeric_limits<double>::infinity();
    const double r = a / Perimeter(z);
    return z - bed2_ + q_ * q_ / (kTwoG * a * a) -
           n_ * n_ * dx_ * q_ * q_ / (2 * std::pow(r, 4.0 / 3.0) * a * a);
  }
  // The least specific energy below the bank, on a 2 mm grid refined to 0.1 mm.
  double LeastSpecific() {
    double best = std::numeric_limits<double>::infinity(), best_z = bed2_;
    for (double z = bed2_ + 0.002; z < bank_; z += 0.002) {
      const double e = Specific(z);
      if (e < best) best = e, best_z = z;
    }
    for (double z = best_z - 0.002; z <= best_z + 0.002; z += 0.0001) {
      if (z < bank_) best = std::min(best, Specific(z));
    }
    return best;
  }

 private:
  double q_, n_, dx_;
  float bed2_, bank_ = 0;
  double known_ = 0;
  SectionRoughness roughness_{};
  StandardStepResult result_;
  WorkingSection work_;
};

// Why a row is none of the three things it may be; empty when it is one.
std::string Misfit(Reach& reach) {
  const auto& rows = reach.result().rows;
  if (rows.size() != 2) return "rows: " + std::to_string(rows.size());
  const StandardStepRow& row = rows[1];
  const double known = reach.known();
  // Energies to single precision: the program's terms can reach tens of metres.
  const double slack = 1e-4 + 2e-6 * std::fabs(known);
  if (std::fabs(row.known_energy - known) > slack) {
    return "known energy " + std::to_string(row.known_energy) + " vs " + std::to_string(known);
  }
  const double least = reach.LeastSpecific();
  // The specific energy is flat at its least value: a level within a few
  // millimetres of critical has no more than a tenth of a millimetre above it.
  const double flat = 1e-4;
  const double bank = reach.bank();
  if (!row.WithinBanks()) {
    if (row.kind != StepRowKind::kBalanced) return "× row of another kind";
    if (reach.Trial(bank) < known + slack) return {};
    if (reach.Specific(bank) <= least + flat) return {};
    return "× although E(bank) " + std::to_string(reach.Trial(bank)) + " >= Φ1 " +
           std::to_string(known);
  }
  const double z = row.level;
  if (row.kind == StepRowKind::kCriticalLevel) {
    if (reach.Specific(z) > least + flat) return "限界水深 row not at the least specific energy";
    if (reach.Trial(z) < known - slack) {
      return "限界水深 although E(zc) " + std::to_string(reach.Trial(z)) + " < Φ1 " +
             std::to_string(known);
    }
    return {};
  }
  if (row.kind != StepRowKind::kBalanced) return "a skipped row";
  // Not below critical: the specific energy does not fall as the level rises.
  if (reach.Specific(z + 0.001) < reach.Specific(z) - flat && reach.Specific(z) > least + flat) {
    return "○ row below the critical level";
  }
  // A balance within the bracket's 0.1 mm of the level: the trial energies there
  // lie on both sides of Φ1. The areas are rounded to 0.001 m², so the energy
  // moves in steps, and a few steps' width is searched.
  double least_trial = std::numeric_limits<double>::infinity();
  double greatest_trial = -least_trial;
  for (int k = -6; k <= 2; ++k) {
    const double e = reach.Trial(z + 0.00005 * k);
    least_trial = std::min(least_trial, e);
    greatest_trial = std::max(greatest_trial, e);
  }
  if (least_trial <= known + slack && greatest_trial >= known - slack) return {};
  return "○ row without a balance: E " + std::to_string(reach.Trial(z)) + ", Φ1 " +
         std::to_string(known);
}

TEST(StandardStepProperty, EveryRowIsABalanceTheCriticalLevelOrTheBank) {
  std::mt19937 random(20261217);
  auto survey = MakeSurvey();
  constexpr int kReaches = 5000;
  int failures = 0;
  int near_critical = 0;
  for (int k = 0; k < kReaches; ++k) {
    const Shape shape = RandomShape(random, k % 5);
    const double slope = 1 / LogUniform(random, 30, 5000);
    const double dx = LogUniform(random, 4, 800);
    const double n = Uniform(random, 0.02, 0.06);
    const double ratio = Uniform(random, 0.1, 1.2);
    const double yc = ratio * shape.bank;
    const double q = std::sqrt(9.8 * std::pow(Area(shape, yc), 3) / TopWidth(shape, yc));
    const double start =
        std::min(yc, shape.bank) + Uniform(random, -0.1, 1.0) * std::max(0.0, shape.bank - yc);
    if (ratio >= 0.7) ++near_critical;
    Reach reach(*survey, shape, slope, dx, n, q, std::max(start, 0.05 * shape.bank));
    const std::string misfit = Misfit(reach);
    if (!misfit.empty() && ++failures <= 10) {
      ADD_FAILURE() << "reach " << k << " (" << shape.kind << ", S0 1/" << 1 / slope << ", " << dx
                    << " m, n " << n << ", Q " << q << ", yc/bank " << ratio << "): " << misfit;
    }
  }
  EXPECT_EQ(failures, 0) << "of " << kReaches << " reaches";
  EXPECT_GT(near_critical, kReaches / 5);
}

}  // namespace
}  // namespace kawax
