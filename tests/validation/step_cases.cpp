// Uniform flow and the standard step against closed forms and Runge-Kutta
// integrations of the gradually-varied-flow equation.
#include <algorithm>
#include <cmath>

#include "compute/hydraulics/uniform_flow.h"
#include "validation/case_support.h"
#include "validation/open_channel.h"

namespace kawax::validation {
namespace {

// ---- Uniform flow -----------------------------------------------------------------

CaseResult UniformCase(const char* name, const std::vector<ShapePoint>& shape_points,
                       const ChannelShape& shape, const std::string& setup) {
  // The denominator 1000 is the slope 1/1000 handed to the step table below, and n is the same
  // 0.03 as in the closed form.
  const double slope_denominator = 1000, n = 0.03;
  // One section is enough, because the table is read from section 1 only.
  const PrismaticChannel channel = Uniform(shape_points, 1, 100, 0);
  const auto document = OpenPrismaticSurvey(channel, name);
  CaseResult r;
  r.setup = setup +
            ", slope 1/1000, n = 0.03; the uniform flow step table every 0.25 m "
            "from 0.1 m above the bed to the bank";
  r.reference =
      "Closed-form Manning: A, P and T of the shape, R = A/P, V = R^(2/3) S^(1/2) / n, "
      "Q = V A, at each row's level";
  r.tolerance =
      "The program rounds A and P to 0.001 before Manning's formula; Q, R and V then "
      "differ by at most (5/3)(0.0005/A) + (2/3)(0.0005/P), below 2.5e-4 from 0.5 m "
      "deep on. A and P within 0.0006 (rounding and single precision).";
  // When the survey cannot be opened, the result carries the setup text but no checks; the caller
  // still sets the title.
  if (!document) return r;
  // Rows every 0.25 m. The slope is given by its denominator, and n is passed as a float.
  const UniformFlowTable table =
      UniformFlowStepRows(document->survey().section(1), 0.25f, 1000, static_cast<float>(n));
  double max_area = 0, max_perimeter = 0, max_q = 0, max_r = 0, max_v = 0;
  Check headline;
  for (const UniformFlowRow& row : table.rows) {
    // Depth is the row's level less kBed0, taken as section 1's bed.
    const double y = static_cast<double>(row.level) - kBed0;
    const double area = shape.area(y), perimeter = shape.perimeter(y);
    const double q = ManningDischarge(shape, y, n, 1 / slope_denominator);
    max_area = std::max(max_area, std::fabs(row.area - area));
    max_perimeter = std::max(max_perimeter, std::fabs(row.perimeter - perimeter));
    // The relative checks start at 0.5 m, where the rounding bound holds. For the 10 m rectangle
    // at 0.5 m, A = 5 and P = 11 give (5/3)(0.0001) + (2/3)(0.0000455) ≈ 1.97e-4, under 2.5e-4.
    if (y >= 0.5) {
      max_q = std::max(max_q, std::fabs(row.discharge / q - 1));
      max_r = std::max(max_r, std::fabs((row.area / row.perimeter) / (area / perimeter) - 1));
      // V is compared as Q / A on both sides, so its relative error combines the roundings of Q
      // and A.
      max_v = std::max(max_v, std::fabs((row.discharge / row.area) / (q / area) - 1));
    }
    // Rows fall at 0.1 + 0.25k m, so k = 8 gives 2.1 m. Without such a row the headline check
    // stays default-built.
    if (std::fabs(y - 2.1) < 0.01) {
      headline = {"Q at 2.1 m deep (m3/s)", Unit::kOther, q, row.discharge, q * 2.5e-4};
    }
  }
  r.checks = {
      headline,
      {"A, largest |difference| over the rows (m2)", Unit::kOther, 0, max_area, 0.0006},
      {"P, largest |difference| over the rows", Unit::kMetre, 0, max_perimeter, 0.0006},
      {"R, largest relative difference, rows >= 0.5 m deep", Unit::kRatio, 0, max_r, 2.5e-4},
      {"V, largest relative difference, rows >= 0.5 m deep", Unit::kRatio, 0, max_v, 2.5e-4},
      {"Q, largest relative difference, rows >= 0.5 m deep", Unit::kRatio, 0, max_q, 2.5e-4}};
  return r;
}

}  // namespace

CaseResult UniformRectangleCase() {
  // A trapezoid with side slope 0 gives the rectangle's closed form.
  CaseResult r = UniformCase("uniform-rectangle", RectangleShape(10, 6), Trapezoid(10, 0),
                             "Rectangle 10 m wide, walls 6 m");
  r.title = "Uniform flow, rectangle";
  return r;
}

CaseResult UniformTrapezoidCase() {
  CaseResult r = UniformCase("uniform-trapezoid", kTrapezoidShape, Trapezoid(20, 2),
                             "Trapezoid b = 20 m, side slope 2, banks 8 m");
  r.title = "Uniform flow, trapezoid";
  return r;
}

namespace {

// What the standard step may differ from the exact profile `y` (depths every
// metre) by. Each reach balances the energy with the trapezoidal rule on the
// friction slope, whose error over a reach of length dx is dx³/12 × Sf'' (Sf''
// along the exact profile), a level error of that over 1 - Fr²; added up over the
// reaches as if none of it died away.
// Besides, the bracket stops up to 0.1 mm above each balance and the march goes on
// from there: on a mild profile that bias carries from section to section, about
// half the last bracket's width, 0.05 mm, a section.
double StandardStepTolerance(const ChannelShape& shape, double q, double n,
                             const std::vector<double>& y, double reach, int sections) {
  // Per reach, finds the worst second difference of Sf over its interior metre points (spacing 1
  // m, so directly Sf'') and the largest Fr² there.
  double bound = 0;
  for (int r = 0; r + 1 < sections; ++r) {
    double worst = 0;
    double froude = 0;
    for (size_t i = static_cast<size_t>(r * reach) + 1; i <= static_cast<size_t>((r + 1) * reach);
         ++i) {
      const double second = FrictionSlope(shape, y[i + 1], q, n) -
                            2 * FrictionSlope(shape, y[i], q, n) +
                            FrictionSlope(shape, y[i - 1], q, n);
      worst = std::max(worst, std::fabs(second));
      froude = std::max(froude, FroudeSquared(shape, y[i], q));
    }
    // With 100 m reaches, for example, 100³/12 ≈ 83,333 × |Sf''|, divided by 1 - Fr² at the
    // reach's point nearest critical.
    bound += reach * reach * reach / 12 * worst / (1 - froude);
  }
  // The bracket's bias adds 0.05 mm for each section above the first; 96 such sections at 100 m
  // add 4.8 mm.
  return bound + 0.00005 * (sections - 1);
}

}  // namespace

// The trapezoid's M1 (backwater) or M2 (drawdown) profile over 9.6 km at one reach
// length, against RK4 of the gradually-varied-flow equation in 0.5 m steps.
CaseResult GvfCase(const char* name, const char* profile, const char* kind, double start_depth,
                   double reach) {
  const double q = 150, n = 0.025, slope = 0.0004;
  // 9600 / reach sections past the first: 25 m reaches give 385 sections, 100 m reaches give 97.
  const int sections = static_cast<int>(std::lround(9600 / reach)) + 1;
  const PrismaticChannel channel = Uniform(kTrapezoidShape, sections, reach, slope);
  const ChannelShape shape = Trapezoid(20, 2);
  const StepProfile run = RunStandardStep(channel, name, start_depth, q, n);
  // The tolerance uses the RK4 profile every metre over 9.6 km, started from the depth the run
  // really began at.
  const double tolerance = StandardStepTolerance(
      shape, q, n, GvfDepths(shape, q, n, slope, run.start_depth, MetreStations(9600)), reach,
      sections);
  CaseResult r;
  r.title = Printf("Standard step, %s, %.0f m reaches", profile, reach);
  r.setup = Printf(
      "Trapezoid b = 20 m, side slope 2, S0 = 0.0004, n = 0.025, Q = 150 m3/s "
      "(normal depth %.3f m, critical %.3f m); start depth %.2f m; %.0f m reaches "
      "over 9.6 km",
      NormalDepth(shape, q, n, slope), CriticalDepth(shape, q), start_depth, reach);
  r.reference = "RK4 of dy/dx = (S0 - Sf) / (1 - Q2T/(gA3)) in 0.5 m steps from the same start";
  r.tolerance = Printf(
      "%.1f mm: the trapezoidal rule's error dx3/12 Sf'' per reach over 1 - Fr2, summed over "
      "the reaches from the reference profile, plus 0.05 mm a section for the bracket, which "
      "stops up to 0.1 mm above each balance and carries on from there",
      tolerance * 1000);
  std::vector<double> stations;
  for (int s = 1; s <= sections; ++s) stations.push_back(Station(channel, s));
  // Exact depths at the section stations themselves, for the level comparison.
  const std::vector<double> exact = GvfDepths(shape, q, n, slope, run.start_depth, stations);
  auto exact_at = [&](int s) {
    return channel.bed(Station(channel, s)) + exact[static_cast<size_t>(s - 1)];
  };
  const auto& rows = run.result.rows;
  double worst = 0;
  int worst_section = 1;
  // all_balanced needs a row for every section, and no row at its critical level, skipped, or
  // outside the banks.
  bool all_balanced = rows.size() == static_cast<size_t>(sections);
  for (const StandardStepRow& row : rows) {
    if (row.kind == StepRowKind::kCriticalLevel || row.kind == StepRowKind::kSkipped ||
        !row.WithinBanks()) {
      all_balanced = false;
    }
    const double d = std::fabs(row.level - exact_at(row.section));
    if (d > worst) {
      worst = d;
      worst_section = row.section;
    }
  }
  // A missing row reads as 0, so the check against it fails.
  auto level_at = [&](int s) {
    return s <= static_cast<int>(rows.size()) ? rows[static_cast<size_t>(s - 1)].level : 0.0;
  };
  r.checks.push_back(
      {Printf("largest |difference| of the level, at %.0f m", Station(channel, worst_section)),
       Unit::kMetre, 0, worst, tolerance});
  // With 25 m reaches the bound is capped at 5 mm and 20 mm for these two levels.
  if (reach == 25) {
    // The figures asked of the drawdown with short reaches.
    r.checks.push_back({"level 25 m upstream", Unit::kMetre, exact_at(2), level_at(2),
                        std::min(tolerance, 0.005)});
    r.checks.push_back({"level 9.6 km upstream", Unit::kMetre, exact_at(sections),
                        level_at(sections), std::min(tolerance, 0.020)});
  } else {
    r.checks.push_back(
        {"level 9.6 km upstream", Unit::kMetre, exact_at(sections), level_at(sections), tolerance});
  }
  // Reports either all sections or 0, so the count check passes only when every row passed.
  r.checks.push_back({"sections balanced within the banks, none at its critical level",
                      Unit::kCount, static_cast<double>(sections),
                      all_balanced ? static_cast<double>(sections) : 0.0, 0});
  std::vector<double> fine_stations;
  // The chart's reference is taken every 24 m, and the lambda maps x back to its index by x / 9600
  // × 400, rounded.
  for (int k = 0; k <= 400; ++k) fine_stations.push_back(9600.0 * k / 400);
  const std::vector<double> fine = GvfDepths(shape, q, n, slope, run.start_depth, fine_stations);
  r.chart = ProfileChart(
      std::string(kind) + Printf("（%.0f m 区間）", reach), channel, run.result, [&](double x) {
        return channel.bed(x) + fine[static_cast<size_t>(std::lround(x / 9600 * 400))];
      });
  return r;
}

namespace {

// A rectangular channel whose exact profile is chosen first: a smooth depth bump
// h(x) over a 5 km reach; the bed slope that makes h the solution of the
// gradually-varied-flow equation follows from it, S0 = Sf(h) - (1 - Fr²) dh/dx (x
// upstream), and the bed is its integral.
struct MacDonaldChannel {
  static constexpr double kWidth = 10, kQ = 20, kN = 0.03, kLength = 5000;
  ChannelShape shape = Trapezoid(kWidth, 0);
  std::vector<double> nodes;  // bed height every 100 m

  // A 0.4 m Gaussian bump on 1.5 m, centred at 2500 m with width 700 m. At 0 and 5000 m it has
  // decayed to 0.4 e^(-12.76) ≈ 1.2 micrometres.
  static double Depth(double x) { return 1.5 + 0.4 * std::exp(-std::pow((x - 2500) / 700, 2)); }
  // Derivative of Depth by the chain rule.
  static double DepthRate(double x) {
    return 0.4 * std::exp(-std::pow((x - 2500) / 700, 2)) * (-2 * (x - 2500) / (700.0 * 700.0));
  }
  // The gradually-varied-flow equation solved for S0, with x measured upstream.
  double BedSlope(double x) const {
    const double h = Depth(x);
    return FrictionSlope(shape, h, kQ, kN) - (1 - FroudeSquared(shape, h, kQ)) * DepthRate(x);
  }
  // Fifty nodes 100 m apart, starting at kBed0. Each adds Simpson's integral of the slope over its
  // 100 m in 400 steps of 0.25 m.
  MacDonaldChannel() {
    nodes.push_back(kBed0);
    for (int k = 1; k <= 50; ++k) {
      nodes.push_back(nodes.back() + Simpson([this](double x) { return BedSlope(x); },
                                             100.0 * (k - 1), 100.0 * k, 400));
    }
  }
  double Bed(double x) const {
    // Starts from the node below x, clamped to 0..49 so that x = 5000 integrates from node 49 over
    // 4900 to 5000 m and never indexes past the end.
    const int k = std::clamp(static_cast<int>(x / 100), 0, 49);
    return nodes[static_cast<size_t>(k)] +
           Simpson([this](double t) { return BedSlope(t); }, 100.0 * k, x, 400);
  }
};

}  // namespace

CaseResult MacDonaldCase() {
  // Built once on first use; being static, the bed lambda can refer to it without a capture.
  static const MacDonaldChannel m;
  PrismaticChannel channel;
  channel.shape = RectangleShape(MacDonaldChannel::kWidth, 6);
  channel.sections = 51;
  channel.reach = 100;
  channel.bed = [](double x) { return m.Bed(x); };
  // Starts at the exact depth at x = 0, so the run and h(x) share the same start.
  const StepProfile run = RunStandardStep(channel, "macdonald", MacDonaldChannel::Depth(0),
                                          MacDonaldChannel::kQ, MacDonaldChannel::kN);
  std::vector<double> exact_depths;
  // Exact depths every metre over 5 km, for the tolerance.
  for (const double x : MetreStations(5000)) exact_depths.push_back(MacDonaldChannel::Depth(x));
  // The beds are written to the millimetre: that moves a level by at most about
  // Fr² / (1 - Fr²) of half a millimetre.
  const double tolerance = StandardStepTolerance(m.shape, MacDonaldChannel::kQ,
                                                 MacDonaldChannel::kN, exact_depths, 100, 51) +
                           0.0001;
  double least_slope = 1, greatest_slope = 0;
  // The slope range is sampled every 10 m, only for the setup text.
  for (double x = 0; x <= MacDonaldChannel::kLength; x += 10) {
    least_slope = std::min(least_slope, m.BedSlope(x));
    greatest_slope = std::max(greatest_slope, m.BedSlope(x));
  }
  CaseResult r;
  r.title = "Standard step, analytic profile (MacDonald type)";
  r.setup = Printf(
      "Rectangle 10 m wide, Q = 20 m3/s, n = 0.03, 100 m reaches over 5 km; depth "
      "chosen as h(x) = 1.5 + 0.4 exp(-((x - 2500)/700)^2) m, bed slope derived "
      "from it (%.5f to %.5f)",
      least_slope, greatest_slope);
  r.reference =
      "h(x) is the exact solution by construction: S0(x) = Sf(h) - (1 - Fr2) h'(x), "
      "bed = integral of S0 by Simpson's rule every 0.25 m";
  r.tolerance = Printf(
      "%.1f mm: the trapezoidal rule's error and the bracket's bias as for the "
      "M1/M2 cases, plus 0.1 mm for beds written to the millimetre",
      tolerance * 1000);
  double worst = 0;
  int worst_section = 1;
  for (const StandardStepRow& row : run.result.rows) {
    const double x = Station(channel, row.section);
    const double d = std::fabs(row.level - (m.Bed(x) + MacDonaldChannel::Depth(x)));
    if (d > worst) {
      worst = d;
      worst_section = row.section;
    }
  }
  const double x_top = Station(channel, channel.sections);
  r.checks = {
      {Printf("largest |difference| of the level, at %.0f m", Station(channel, worst_section)),
       Unit::kMetre, 0, worst, tolerance},
      {"level at 5 km", Unit::kMetre, m.Bed(x_top) + MacDonaldChannel::Depth(x_top),
       run.result.rows.size() == 51 ? run.result.rows.back().level : 0.0, tolerance}};
  r.chart = ProfileChart("解析解の水面形（MacDonald 型, 100 m 区間）", channel, run.result,
                         [](double x) { return m.Bed(x) + MacDonaldChannel::Depth(x); });
  return r;
}

// The textbook's wide channel: 2.7 m deep at a weir, the depth 500 m upstream.
CaseResult WideChannelCase() {
  // 36000 m³/s spread over 10 km of width is q = 3.6 m²/s per metre.
  const double q = 36000, n = 0.025, slope = 0.0014, width = 10000;
  // Six sections 100 m apart reach 500 m.
  const PrismaticChannel channel = Uniform(RectangleShape(width, 6), 6, 100, slope);
  const StepProfile run = RunStandardStep(channel, "wide-channel", 2.7, q, n);
  const ChannelShape walls = Trapezoid(width, 0);
  const std::vector<double> exact =
      GvfDepths(walls, q, n, slope, run.start_depth, MetreStations(500));
  // RK4 per unit width with hydraulic radius equal to depth (the textbook's wide-channel
  // assumption), started from the textbook's 2.7 m.
  const double wide = GvfDepths(WideChannel(), q / width, n, slope, 2.7, {500})[0];
  // This bound is against the walled rectangle. The walls' own effect, the gap between exact[500]
  // and wide, is added only for the textbook check.
  const double tolerance = StandardStepTolerance(walls, q, n, exact, 100, 6);
  // Depth at 500 m, or 0 when there are fewer than six rows.
  const double depth =
      run.result.rows.size() == 6 ? run.result.rows.back().level - run.result.rows.back().bed : 0.0;
  CaseResult r;
  r.title = "Standard step, wide channel (textbook case)";
  r.setup =
      "S0 = 0.0014, q = 3.6 m2/s per metre, n = 0.025, 2.7 m deep at a weir; a rectangle "
      "10 km wide (R within 0.06 % of the depth), 100 m reaches";
  r.reference = Printf(
      "The textbook's exact depth 500 m upstream, 2.1685 m (RK4 here with R = "
      "depth: %.5f m); and RK4 of the same 10 km rectangle, walls included: "
      "%.5f m",
      wide, exact[500]);
  r.tolerance = Printf(
      "%.2f mm against the 10 km rectangle (trapezoidal rule and bracket as "
      "above); against the textbook that plus the walls' effect (%.2f mm) and "
      "the textbook's rounding to 0.1 mm",
      tolerance * 1000, std::fabs(exact[500] - wide) * 1000);
  // The extra 0.00005 m covers the textbook's rounding to four decimals.
  r.checks = {{"depth 500 m upstream vs the textbook", Unit::kMetre, 2.1685, depth,
               tolerance + std::fabs(exact[500] - wide) + 0.00005},
              {"depth 500 m upstream vs RK4 of the 10 km rectangle", Unit::kMetre, exact[500],
               depth, tolerance}};
  r.chart = ProfileChart("広幅水路の教科書例（100 m 区間）", channel, run.result, [&](double x) {
    return channel.bed(x) + exact[static_cast<size_t>(std::lround(x))];
  });
  return r;
}

// Flow shallower than the bracket's half-metre start: normal depth 0.2 m.
CaseResult ShallowCase() {
  const double n = 0.025, slope = 0.0004;
  const ChannelShape shape = Trapezoid(20, 2);
  // Q is the Manning discharge at 0.2 m, so 0.2 m is the normal depth.
  const double q = ManningDischarge(shape, 0.2, n, slope);
  // 97 sections 100 m apart over 9.6 km.
  const PrismaticChannel channel = Uniform(kTrapezoidShape, 97, 100, slope);
  const StepProfile run = RunStandardStep(channel, "shallow", 0.2, q, n);
  CaseResult r;
  r.title = "Standard step, shallow flow";
  r.setup = Printf(
      "Trapezoid b = 20 m, side slope 2, S0 = 0.0004, n = 0.025, Q = %.4f m3/s "
      "(normal depth 0.2 m, critical %.3f m); starting at normal depth; 100 m "
      "reaches over 9.6 km",
      q, CriticalDepth(shape, q));
  r.reference = "Normal depth 0.2 m (closed-form Manning): uniform flow is the exact profile";
  r.tolerance =
      "3 mm, the figure asked for; the standard step keeps uniform flow to within its "
      "0.1 mm bracket and the 0.001 m2 rounding of the areas (the fault put every "
      "level at the bank, metres off)";
  double worst = 0;
  int worst_section = 1;
  int regular = 0;
  for (const StandardStepRow& row : run.result.rows) {
    // Uniform flow is the exact profile, so each row's depth should be 0.2 m.
    const double d = std::fabs(row.level - row.bed - 0.2);
    if (d > worst) {
      worst = d;
      worst_section = row.section;
    }
    // Counts rows within the banks that balanced or are the start row; all 97 are expected.
    if (row.WithinBanks() &&
        (row.kind == StepRowKind::kBalanced || row.kind == StepRowKind::kStart))
      ++regular;
  }
  r.checks = {
      {Printf("largest |depth - normal depth|, at %.0f m", Station(channel, worst_section)),
       Unit::kMetre, 0, worst, 0.003},
      {"sections balanced within the banks", Unit::kCount, 97, static_cast<double>(regular), 0}};
  r.chart = ProfileChart("浅い流れ（等流水深 0.2 m, 100 m 区間）", channel, run.result,
                         [&](double x) { return channel.bed(x) + 0.2; });
  return r;
}

// A steep reach: normal depth below critical, so no subcritical balance exists
// upstream; every section takes its critical level.
CaseResult SteepCase() {
  const double q = 30, n = 0.025, slope = 0.01;
  const ChannelShape shape = Trapezoid(10, 0);
  // 41 sections 50 m apart over 2 km.
  const PrismaticChannel channel = Uniform(RectangleShape(10, 6), 41, 50, slope);
  const StepProfile run = RunStandardStep(channel, "steep", 1.5, q, n);
  // Critical depth of the rectangle with q = Q / width = 3 m²/s, about 0.97 m.
  const double critical = std::cbrt((q / 10) * (q / 10) / kGravity);
  CaseResult r;
  r.title = "Standard step, steep reach";
  r.setup = Printf(
      "Rectangle 10 m wide, S0 = 0.01, n = 0.025, Q = 30 m3/s (normal depth %.3f m "
      "below critical %.3f m); start depth 1.5 m; 50 m reaches over 2 km",
      NormalDepth(shape, q, n, slope), critical);
  r.reference = "Critical depth (q2/g)^(1/3), closed form";
  r.tolerance =
      "3 mm: the critical level is searched to 0.1 mm on single-precision energies, "
      "and the specific energy is flat at its least value: 3 mm off critical depth it "
      "exceeds it by only 1.5 dy2/yc = 14 micrometres, far more than the search's own "
      "errors (energies of 1.5 m to about 0.2 micrometres; areas of 10 m x depth, exact "
      "to 0.001 m2 on the 0.1 mm grid)";
  double worst = 0;
  // Section 1 is the start row and is skipped, so the first section compared is 2.
  int worst_section = 2;
  int critical_rows = 0;
  for (const StandardStepRow& row : run.result.rows) {
    // The start row stands at the given 1.5 m, not at the critical level.
    if (row.kind == StepRowKind::kStart) continue;
    // 40 rows are expected, every section but the start.
    if (row.kind == StepRowKind::kCriticalLevel && row.WithinBanks()) ++critical_rows;
    const double d = std::fabs(row.level - row.bed - critical);
    if (d > worst) {
      worst = d;
      worst_section = row.section;
    }
  }
  r.checks = {
      {Printf("largest |depth - critical depth|, at %.0f m", Station(channel, worst_section)),
       Unit::kMetre, 0, worst, 0.003},
      {"rows at the critical level, noted 「限界水深」, within the banks", Unit::kCount, 40,
       static_cast<double>(critical_rows), 0}};
  r.chart = ProfileChart("急勾配区間（50 m 区間）", channel, run.result,
                         [&](double x) { return channel.bed(x) + critical; });
  // Names the chart's third series for the closed-form critical level.
  if (r.chart) r.chart->series[2].name = "限界水深 (閉形式)";
  return r;
}

}  // namespace kawax::validation
