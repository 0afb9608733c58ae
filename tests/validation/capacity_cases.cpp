// The discharge capacity evaluation against references worked out here: Manning's
// discharge at the planned high water depth of a channel at normal depth, the
// discharge whose backwater profile reaches it (RK4, bisection on Q), the legal
// freeboard table at its boundaries and the levee-height rank of hand-made levels.
// The quasi-2D case against the divided-channel method is in quasi2d_cases.cpp.
#include <algorithm>
#include <cmath>
#include <memory>

#include "compute/capacity/capacity.h"
#include "formats/supplementary.h"
#include "validation/case_support.h"
#include "validation/open_channel.h"

namespace kawax::validation {

// The supplementary data of a channel: roughness `n` and the planned high water
// level `depth` above each section's bed.
std::unique_ptr<SupplementaryData> CapacitySupplementary(const PrismaticChannel& channel, double n,
                                                         double depth) {
  auto supp = std::make_unique<SupplementaryData>();
  supp->roughness.fill(static_cast<float>(n));
  for (int s = 1; s <= channel.sections; ++s) {
    supp->high_water[static_cast<size_t>(s)] = static_cast<float>(FileBed(channel, s) + depth);
  }
  return supp;
}

// √Q interpolated linearly in the level between (h0, q0) and (h1, q1), at h.
double SqrtInterpolation(double h0, double q0, double h1, double q1, double h) {
  const double root = std::sqrt(q0) + (h - h0) / (h1 - h0) * (std::sqrt(q1) - std::sqrt(q0));
  return root * root;
}

namespace {

std::vector<double> Range(double from, double to, double step) {
  std::vector<double> qs;
  for (double q = from; q <= to + 1e-9; q += step) qs.push_back(q);
  return qs;
}

}  // namespace

// A trapezoid on a uniform slope, every run started at the starting section's
// Manning level: each section stands at normal depth, so the capacity at a planned
// high water depth is Manning's discharge at that depth.
CaseResult CapacityNormalDepthCase() {
  const double n = 0.03, slope = 0.001, hwl_depth = 5.0, step = 50;
  const int sections = 11;
  const PrismaticChannel channel = Uniform(kTrapezoidShape, sections, 200, slope);
  const ChannelShape shape = Trapezoid(20, 2);
  const auto document = OpenPrismaticSurvey(channel, "capacity-normal-depth");
  const auto supp = CapacitySupplementary(channel, n, hwl_depth);
  CapacityRequest request;
  request.discharges = Range(50, 900, step);
  request.start_rule = StartRule::kUniform;
  request.slope_denominator = 1 / slope;
  request.freeboard = 1.0;
  std::string message;
  const auto outcome =
      document ? EvaluateDischargeCapacity(document->survey(), *supp, request, nullptr, message)
               : std::nullopt;

  const double reference = ManningDischarge(shape, hwl_depth, n, slope);
  // Between the two runs that bracket the depth, √Q is interpolated linearly in
  // the level: its error is at most Δy²/8 × |(√Q)''| over the bracket, times
  // 2√Q for Q. The levels themselves carry the bracket's 0.1 mm and 0.05 mm a
  // section carried upstream, each worth dQ/dy.
  const double q_low = std::floor(reference / step) * step, q_high = q_low + step;
  const double y_low = NormalDepth(shape, q_low, n, slope);
  const double y_high = NormalDepth(shape, q_high, n, slope);
  const auto root = [&](double y) { return std::sqrt(ManningDischarge(shape, y, n, slope)); };
  double curvature = 0;
  for (int k = 0; k <= 20; ++k) {
    const double y = y_low + (y_high - y_low) * k / 20.0, e = 1e-3;
    curvature = std::max(curvature, std::fabs(root(y + e) - 2 * root(y) + root(y - e)) / (e * e));
  }
  const double interpolation =
      (y_high - y_low) * (y_high - y_low) / 8 * curvature * 2 * std::sqrt(reference);
  const double rate = (ManningDischarge(shape, hwl_depth + 1e-4, n, slope) -
                       ManningDischarge(shape, hwl_depth - 1e-4, n, slope)) /
                      2e-4;
  const double tolerance = interpolation + rate * (0.0001 + 0.00005 * (sections - 1));

  // Without a capacity the check cannot pass.
  double worst = outcome ? 0 : HUGE_VAL;
  int computed = 0;
  double middle = 0;
  if (outcome) {
    for (const CapacityRow& row : outcome->evaluation.rows) {
      if (!row.at_high_water.discharge) {
        worst = HUGE_VAL;
        continue;
      }
      ++computed;
      worst = std::max(worst, std::fabs(*row.at_high_water.discharge - reference));
      if (row.section == 6) middle = *row.at_high_water.discharge;
    }
  }
  CaseResult r;
  r.title = "Capacity evaluation, prismatic channel at normal depth";
  r.setup = Printf(
      "Trapezoid b = 20 m, side slope 2, banks 8 m, S0 = 0.001, n = 0.03, 11 sections 200 m "
      "apart; discharges 50 to 900 m3/s (bankfull about 907 m3/s) every %.0f m3/s, each run started at the Manning "
      "level of the first section (start rule: bed slope 1/1000); HWL %.1f m above each bed",
      step, hwl_depth);
  r.reference = Printf(
      "Manning's discharge of the closed-form trapezoid at the HWL depth: %.2f m3/s", reference);
  r.tolerance = Printf(
      "%.2f m3/s: the interpolation of sqrt(Q) between the runs %.0f and %.0f m3/s, at most "
      "dy2/8 |(sqrt Q)''| x 2 sqrt Q = %.2f m3/s for this step (it shrinks with the step "
      "squared), plus dQ/dy = %.0f m2/s times the level's 0.1 mm bracket and 0.05 mm a "
      "section carried upstream",
      tolerance, q_low, q_high, interpolation, rate);
  r.checks = {
      {"capacity at HWL, largest |difference| over the sections (m3/s)", Unit::kOther, 0, worst,
       tolerance},
      {"capacity at HWL, section 6 (m3/s)", Unit::kOther, reference, middle, tolerance},
      {"sections with a capacity", Unit::kCount, sections, static_cast<double>(computed), 0},
  };
  return r;
}

// A backwater from a fixed downstream level: the discharge whose RK4 profile
// reaches the planned high water level 2 km upstream, by bisection on Q.
CaseResult CapacityBackwaterCase() {
  const double n = 0.025, slope = 0.0004, reach = 100, start_depth = 6.0, hwl_depth = 5.8;
  const int sections = 21;
  const double x = (sections - 1) * reach;
  const PrismaticChannel channel = Uniform(kTrapezoidShape, sections, reach, slope);
  const ChannelShape shape = Trapezoid(20, 2);
  const auto document = OpenPrismaticSurvey(channel, "capacity-backwater");
  const auto supp = CapacitySupplementary(channel, n, hwl_depth);
  CapacityRequest request;
  request.discharges = Range(50, 2000, 50);
  request.start_rule = StartRule::kFixedLevel;
  request.start_level = FileBed(channel, 1) + start_depth;
  std::string message;
  const auto outcome =
      document ? EvaluateDischargeCapacity(document->survey(), *supp, request, nullptr, message)
               : std::nullopt;

  // The start as the program holds it (single precision).
  const double start = static_cast<float>(request.start_level) - FileBed(channel, 1);
  const double hwl =
      static_cast<double>(static_cast<float>(FileBed(channel, sections) + hwl_depth)) -
      FileBed(channel, sections);
  const auto depth_at = [&](double q) { return GvfDepths(shape, q, n, slope, start, {0, x})[1]; };
  const auto discharge_at = [&](double y) {
    double low = 1, high = 5000;
    for (int i = 0; i < 60; ++i) {
      const double mid = 0.5 * (low + high);
      (depth_at(mid) < y ? low : high) = mid;
    }
    return 0.5 * (low + high);
  };
  const double reference = discharge_at(hwl);
  // The interpolation between the bracketing runs, done on the reference's own
  // levels: what is left of the step's error.
  const double q_low = std::floor(reference / 50) * 50, q_high = q_low + 50;
  const double interpolation = std::fabs(
      SqrtInterpolation(depth_at(q_low), q_low, depth_at(q_high), q_high, hwl) - reference);
  // The standard step's level error over the 20 reaches: the trapezoidal rule's
  // dx³/12 Sf'' a reach over 1 - Fr², and 0.05 mm a section for the bracket.
  std::vector<double> stations;
  for (double s = 0; s <= x + 1.5; s += 1) stations.push_back(s);
  const std::vector<double> y = GvfDepths(shape, reference, n, slope, start, stations);
  double level_bound = 0;
  for (int k = 0; k + 1 < sections; ++k) {
    double worst = 0, froude = 0;
    for (size_t i = static_cast<size_t>(k * reach) + 1; i <= static_cast<size_t>((k + 1) * reach);
         ++i) {
      worst = std::max(worst, std::fabs(FrictionSlope(shape, y[i + 1], reference, n) -
                                        2 * FrictionSlope(shape, y[i], reference, n) +
                                        FrictionSlope(shape, y[i - 1], reference, n)));
      froude = std::max(froude, FroudeSquared(shape, y[i], reference));
    }
    level_bound += reach * reach * reach / 12 * worst / (1 - froude) + 0.00005;
  }
  const double rate = (discharge_at(hwl + 0.01) - discharge_at(hwl - 0.01)) / 0.02;
  const double tolerance = interpolation + rate * level_bound;

  double result = 0;
  if (outcome) {
    for (const CapacityRow& row : outcome->evaluation.rows) {
      if (row.section == sections && row.at_high_water.discharge) {
        result = *row.at_high_water.discharge;
      }
    }
  }
  CaseResult r;
  r.title = "Capacity evaluation, backwater from a fixed downstream level";
  r.setup = Printf(
      "Trapezoid b = 20 m, side slope 2, S0 = 0.0004, n = 0.025, %d sections %.0f m apart; "
      "every run started at %.1f m above the first bed (start rule: fixed level); discharges "
      "50 to 2000 m3/s every 50; HWL %.1f m above the bed, evaluated %.0f m upstream",
      sections, reach, start_depth, hwl_depth, x);
  r.reference = Printf(
      "The discharge at which RK4 of dy/dx = (S0 - Sf) / (1 - Q2T/(gA3)) from the same start "
      "reaches the HWL at %.0f m, by bisection on Q: %.2f m3/s",
      x, reference);
  r.tolerance = Printf(
      "%.2f m3/s: the sqrt(Q) interpolation between the runs %.0f and %.0f m3/s on the "
      "reference's own levels (%.2f m3/s), plus dQ/dy = %.0f m2/s times the standard step's "
      "level bound %.1f mm (dx3/12 Sf'' over 1 - Fr2 a reach and 0.05 mm a section)",
      tolerance, q_low, q_high, interpolation, rate, level_bound * 1000);
  r.checks = {{Printf("capacity at HWL %.0f m upstream (m3/s)", x), Unit::kOther, reference, result,
               tolerance}};
  return r;
}

// The legal freeboard table at each boundary, and the levee-height rank of levels
// made by hand: above the crown, overtopped, within the freeboard, clear of it.
CaseResult FreeboardRankCase() {
  CaseResult r;
  r.title = "Freeboard table and levee-height rank";
  r.setup =
      "The freeboard of design discharges on both sides of each boundary of the table "
      "(200, 500, 2000, 5000, 10000 m3/s); the rank of levels against a crown of 10.000 m "
      "with a freeboard of 1.0 m";
  r.reference =
      "The table: below 200 m3/s 0.6 m; 200 to below 500 0.8 m; 500 to below 2000 1.0 m; "
      "2000 to below 5000 1.2 m; 5000 to below 10000 1.5 m; 10000 and over 2.0 m. Rank A "
      "where the level is above the crown or the section overtops, B where the margin to the "
      "crown is below the freeboard, none otherwise (A = 1, B = 2, none = 0)";
  r.tolerance = "exact";
  const struct {
    double q, freeboard;
  } table[] = {{199.99, 0.6},  {200, 0.8},   {499.99, 0.8},  {500, 1.0},
               {1999.99, 1.0}, {2000, 1.2},  {4999.99, 1.2}, {5000, 1.5},
               {9999.99, 1.5}, {10000, 2.0}, {50000, 2.0}};
  for (const auto& t : table) {
    r.checks.push_back({Printf("freeboard at %.2f m3/s (m)", t.q), Unit::kOther, t.freeboard,
                        FreeboardForDesign(t.q), 0});
  }
  const auto code = [](char rank) { return rank == 'A' ? 1.0 : rank == 'B' ? 2.0 : 0.0; };
  const struct {
    const char* what;
    double level;
    bool over;
    char rank;
  } ranks[] = {{"level 10.010 m, above the crown", 10.010, false, 'A'},
               {"level 9.500 m, overtopped at the design discharge", 9.5, true, 'A'},
               {"level 9.500 m, margin 0.5 m below the freeboard", 9.5, false, 'B'},
               {"level 9.001 m, margin 0.999 m", 9.001, false, 'B'},
               {"level 9.000 m, margin equal to the freeboard", 9.0, false, 0},
               {"level 8.000 m, clear", 8.0, false, 0}};
  for (const auto& k : ranks) {
    r.checks.push_back({Printf("rank, %s", k.what), Unit::kCount, code(k.rank),
                        code(LeveeRank(k.level, k.over, 10.0, 1.0)), 0});
  }
  return r;
}

}  // namespace kawax::validation
