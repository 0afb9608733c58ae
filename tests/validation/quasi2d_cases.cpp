// The quasi-two-dimensional flow on a compound channel against the divided-channel
// method, the direction of its roughness, tree and mixing terms, and its mass
// balance.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "base/progress.h"
#include "compute/capacity/capacity.h"
#include "compute/hydraulics/quasi2d_flow.h"
#include "formats/supplementary.h"
#include "model/survey.h"
#include "validation/case_support.h"
#include "validation/open_channel.h"

namespace kawax::validation {
namespace {

// A compound channel: main channel 30 m wide at the bed, 3 m deep with 2:1 sides;
// a 60 m floodplain on each side, levees 5 m above them with 2:1 slopes. Division
// boundaries at the main channel's edges.
const std::vector<ShapePoint> kCompoundShape = {
    {0, 8, kShoulder}, {10, 3},  {70, 3, 61},        {76, 0}, {91, 0, kDeepest}, {106, 0},
    {112, 3, 62},      {172, 3}, {182, 8, kShoulder}};

std::vector<Subsection> CompoundSubsections(double floodplain_n, double main_n) {
  // Length of a 2:1 slope per metre of rise, √(1 + 2²), used both for the main channel's sides and
  // for the levees.
  const double side = std::sqrt(5.0);
  auto floodplain_area = [](double y) {
    const double e = y - 3;
    // Water e above the floodplain covers the flat 60 m plus a levee triangle 2e wide, whose area
    // is e². Below the floodplain the subsection is dry and contributes nothing.
    return e > 0 ? 60 * e + e * e : 0.0;
  };
  auto floodplain_perimeter = [side](double y) {
    const double e = y - 3;
    return e > 0 ? 60 + e * side : 0.0;
  };
  // Up to 3 m the main channel is a trapezoid whose top widens by 4 m per metre of depth. Above
  // that, the full 42 m between the division boundaries (70 m to 112 m) rises vertically, and 108
  // m² is its area at 3 m.
  auto main_area = [](double y) { return y <= 3 ? (30 + 2 * y) * y : 108 + 42 * (y - 3); };
  // The perimeter stops growing at 3 m, because above that the main channel's sides are the
  // division lines.
  auto main_perimeter = [side](double y) { return 30 + 2 * std::min(y, 3.0) * side; };
  // The order follows the survey's subsections from left to right, and both floodplains share one
  // roughness.
  return {{floodplain_area, floodplain_perimeter, floodplain_n},
          {main_area, main_perimeter, main_n},
          {floodplain_area, floodplain_perimeter, floodplain_n}};
}

constexpr double kCompoundSlope = 0.001;
// 31 sections 200 m apart put section 31 at 6 km, the length the checks and the chart call "6 km".
constexpr int kCompoundSections = 31;
constexpr double kCompoundReach = 200;
// 5.5 m stands 2.5 m over the floodplains and above the 4.2 m normal depth, so the profile starts
// as a backwater.
constexpr double kCompoundStart = 5.5;  // depth above the main channel's bed

// Discharge whose normal depth in the compound channel is 4.2 m.
double CompoundDischarge() {
  // The energy slope at Q = 1 is 1 / (ΣK)², and it scales with Q². So the discharge whose energy
  // slope equals S0 at 4.2 m is √S0 / √Sf(1).
  return std::sqrt(kCompoundSlope) /
         std::sqrt(DividedEnergySlope(CompoundSubsections(0.03, 0.03), 4.2, 1.0));
}

// Boundary 1 and 2 of the compound channel: roughness `n` on both sides, with
// `change` applied to each.
PrismaticChannel CompoundChannel(
    double floodplain_n, const std::function<void(BoundaryValues&, bool right_boundary)>& change) {
  PrismaticChannel channel =
      Uniform(kCompoundShape, kCompoundSections, kCompoundReach, kCompoundSlope);
  // Index 0 is the boundary at 70 m, with its floodplain on the left; index 1 is at 112 m, with
  // its floodplain on the right. The main channel's side always keeps n = 0.03.
  for (int b = 0; b < 2; ++b) {
    BoundaryValues v = UnsetBoundary();
    v[kRoughnessLeft] = b == 0 ? floodplain_n : 0.03;   // boundary 1: floodplain on its left
    v[kRoughnessRight] = b == 0 ? 0.03 : floodplain_n;  // boundary 2: floodplain on its right
    // `change` may be empty (the plain and rough runs pass {}). It edits each boundary after its
    // roughness is set, with right_boundary true only for the second.
    if (change) change(v, b == 1);
    channel.boundaries.push_back(v);
  }
  return channel;
}

// Returns nullopt when the survey cannot be written or opened. Otherwise it marches at the
// compound channel's normal-depth discharge from 5.5 m above section 1's bed as the file holds it,
// so the start depth is exact against the written millimetre.
std::optional<Quasi2dResult> RunQuasi2d(const PrismaticChannel& channel, const std::string& name) {
  const auto document = OpenPrismaticSurvey(channel, name);
  if (!document) return std::nullopt;
  ProgressReporter runs_to_the_end;
  return QuasiTwoDimensionalFlowRows(
      document->survey(), {0.0, FileBed(channel, 1) + kCompoundStart, CompoundDischarge()},
      runs_to_the_end);
}

// A missing run, or one that stopped short of 31 sections, yields 0, so any check against it fails
// instead of reading a partial profile.
double LastLevel(const std::optional<Quasi2dResult>& result) {
  return result && result->rows.size() == kCompoundSections ? result->rows.back().level : 0.0;
}

// The four runs of the compound channel: plain, rough floodplains, trees on the
// floodplains, mixing between main channel and floodplains.
struct CompoundRuns {
  std::optional<Quasi2dResult> plain, rough, trees, mixing;
  // Each run writes its survey under its own name.
  CompoundRuns() {
    plain = RunQuasi2d(CompoundChannel(0.03, {}), "quasi2d-plain");
    rough = RunQuasi2d(CompoundChannel(0.06, {}), "quasi2d-rough");
    // Each call edits one boundary, and the side names follow that boundary. For boundary 1 the
    // floodplain is on the left and the main channel on the right; for boundary 2 it is the
    // reverse. The height 3.8 is measured from the main channel's bed, so the trees stand 0.8 m
    // over the 3 m floodplain.
    trees = RunQuasi2d(CompoundChannel(0.03,
                                       [](BoundaryValues& v, bool right) {
                                         // Trees 0.8 m tall on the floodplain side, with the main channel's mixing
                                         // coefficient against them.
                                         v[right ? kTreeHeightRight : kTreeHeightLeft] = 3.8;
                                         v[right ? kTreeRoughnessRight : kTreeRoughnessLeft] = 0.03;
                                         // The mixing coefficient f goes on the main-channel side
                                         // of each boundary, opposite the trees.
                                         v[right ? kMixingFLeft : kMixingFRight] = 0.1;
                                       }),
                       "quasi2d-trees");
    // Open-water mixing f' is set on both sides of both boundaries, and the roughness is left
    // unchanged.
    mixing = RunQuasi2d(
        CompoundChannel(0.03, [](BoundaryValues& v,
                                 bool) { v[kMixingFPrimeLeft] = v[kMixingFPrimeRight] = 0.02; }),
        "quasi2d-mixing");
  }
};

// Function-local static, so the four runs are made once, on the first call, and shared by the
// compound, direction and mass-balance cases.
const CompoundRuns& Runs() {
  static const CompoundRuns runs;
  return runs;
}

// Plots each row at its distance upstream, (section - 1) × 200 m, against its water level.
chart::Series LevelSeries(const char* name, chart::Colour colour, chart::DashStyle dash,
                          const Quasi2dResult& result) {
  chart::Series s = Line(name, colour, dash, 1.5);
  for (const Quasi2dRow& row : result.rows) {
    s.points.push_back({(row.section - 1) * kCompoundReach, row.level});
  }
  return s;
}

}  // namespace

CaseResult Quasi2dCompoundCase() {
  const auto& plain = Runs().plain;
  const double q = CompoundDischarge();
  const std::vector<Subsection> parts = CompoundSubsections(0.03, 0.03);
  const double length = kCompoundReach * (kCompoundSections - 1);
  const PrismaticChannel channel = CompoundChannel(0.03, {});
  // Starts the reference from the depth the run actually began at (its first row's level less
  // section 1's file bed), so the millimetre rounding of the written bed does not count against
  // the run. The 5.5 m fallback applies only when the run failed.
  const double start = plain ? plain->rows.front().level - FileBed(channel, 1) : kCompoundStart;
  // Depths every metre over the 6 km, so exact[i] is the depth i metres upstream of section 1.
  const std::vector<double> exact =
      DividedChannelDepths(parts, q, kCompoundSlope, start, MetreStations(length));
  // The trapezoidal rule on the energy slope, as for the standard step, and the
  // iteration's acceptance of 0.4 mm of energy a section, carried upstream.
  double bound = 0;
  // For each of the 30 reaches, scans the metre points inside the reach. It keeps the largest
  // second difference of Sf, which approximates Sf'' directly because the spacing is 1 m, and the
  // smallest value of 1 + dhead/dy.
  for (int reach = 0; reach + 1 < kCompoundSections; ++reach) {
    double worst = 0, rate = 1;
    for (size_t i = static_cast<size_t>(reach * kCompoundReach) + 1;
         i <= static_cast<size_t>((reach + 1) * kCompoundReach); ++i) {
      worst = std::max(worst, std::fabs(DividedEnergySlope(parts, exact[i + 1], q) -
                                        2 * DividedEnergySlope(parts, exact[i], q) +
                                        DividedEnergySlope(parts, exact[i - 1], q)));
      const double dy = 1e-5;
      // Central difference of the velocity head over ±0.01 mm. The head falls as the depth rises,
      // so rate is below 1, and dividing by it enlarges the bound, as 1 - Fr² does for a single
      // channel.
      rate = std::min(rate, 1 + (DividedVelocityHead(parts, exact[i] + dy, q) -
                                 DividedVelocityHead(parts, exact[i] - dy, q)) /
                                    (2 * dy));
    }
    // 200³/12 ≈ 666,667, so a second difference of 1e-9 gives 0.67 mm; the 0.4 mm is added and the
    // sum divided by rate. The reach terms are summed as if none of them died away.
    bound += (std::pow(kCompoundReach, 3) / 12 * worst + 0.0004) / rate;
  }
  CaseResult r;
  r.title = "Quasi-2D flow, compound channel, against the divided-channel method";
  r.setup = Printf(
      "Main channel 30 m wide, 3 m deep, sides 2:1; two 60 m floodplains split off "
      "by division boundaries; n = 0.03 everywhere, no trees, no mixing; S0 = "
      "0.001, Q = %.1f m3/s (normal depth 4.2 m); start depth 5.5 m; 200 m reaches "
      "over 6 km",
      q);
  r.reference =
      "Divided-channel method, each subsection its own Manning velocity under one "
      "energy slope (Q / sum K)^2, velocity head sum U2 A / (2g sum A); RK4 of "
      "d(y + head)/dx = Sf - S0 in 0.5 m steps";
  r.tolerance = Printf(
      "%.1f mm: the trapezoidal rule's error dx3/12 Sf'' per reach, plus the "
      "0.4 mm of energy a section the iteration accepts, each over 1 + dhead/dy "
      "and summed over the reaches",
      bound * 1000);
  // worst and worst_section stay at 0 and 1 when the run failed; the 6 km and row-count checks
  // then fail instead.
  double worst = 0;
  int worst_section = 1;
  if (plain) {
    for (const Quasi2dRow& row : plain->rows) {
      const double x = (row.section - 1) * kCompoundReach;
      const double d =
          std::fabs(row.level - (channel.bed(x) + exact[static_cast<size_t>(std::lround(x))]));
      if (d > worst) {
        worst = d;
        worst_section = row.section;
      }
    }
  }
  // The first check compares the largest difference with zero. The third demands all 31 rows, with
  // no tolerance.
  r.checks = {
      {Printf("largest |difference| of the level, at %.0f m", (worst_section - 1) * kCompoundReach),
       Unit::kMetre, 0, worst, bound},
      {"level at 6 km", Unit::kMetre, channel.bed(length) + exact.back(), LastLevel(plain), bound},
      {"sections computed", Unit::kCount, kCompoundSections,
       plain ? static_cast<double>(plain->rows.size()) : 0.0, 0}};
  chart::Chart c;
  c.title = "準二次元不等流: 複断面と分割断面法";
  c.x_label = "上流への距離 (m)";
  c.y_label = "標高 (m)";
  chart::Series bed = Line("河床高", kBedColour, chart::DashStyle::kSolid, 1.5);
  chart::Series floodplain = Line("高水敷", kBedColour, chart::DashStyle::kDot, 1.2);
  chart::Series reference =
      Line("参照解（分割断面法）", kReferenceColour, chart::DashStyle::kDash, 1.5);
  // 401 points 15 m apart; lround snaps each to the nearest metre of the reference.
  for (int k = 0; k <= 400; ++k) {
    const double x = length * k / 400;
    bed.points.push_back({x, channel.bed(x)});
    // The floodplain lies 3 m above the main channel's bed at every section.
    floodplain.points.push_back({x, channel.bed(x) + 3});
    reference.points.push_back({x, channel.bed(x) + exact[static_cast<size_t>(std::lround(x))]});
  }
  // Series order: bed, floodplain, the run's levels (left out when the run failed), then the
  // reference.
  c.series = {bed, floodplain};
  if (plain) {
    c.series.push_back(LevelSeries("Kawax 水位", kKawaxColour, chart::DashStyle::kSolid, *plain));
    c.series.back().marker = chart::Marker::kCircle;
  }
  c.series.push_back(reference);
  r.chart = c;
  return r;
}

CaseResult Quasi2dDirectionCase() {
  const CompoundRuns& runs = Runs();
  const double plain = LastLevel(runs.plain);
  CaseResult r;
  r.title = "Quasi-2D flow, direction of roughness, trees and mixing";
  r.setup =
      "The compound channel above, changed one thing at a time: floodplain n = 0.06; "
      "trees 0.8 m tall on both floodplains (n above them 0.03, the main channel's "
      "mixing coefficient against them f = 0.1); open-water mixing f' = 0.02 on both "
      "sides of both boundaries";
  r.reference = "The level 6 km upstream of the unchanged channel";
  r.tolerance =
      "Each must raise it by more than 5 mm, beyond the iteration's own 0.4 mm of "
      "energy a section";
  // In each check the plain run's 6 km level is the expected value and the changed run's level the
  // actual one, with 0.005 m and the flag set. The tolerance text asks for a rise of more than 5
  // mm.
  r.checks = {{"floodplain n 0.03 -> 0.06: level at 6 km", Unit::kMetre, plain,
               LastLevel(runs.rough), 0.005, true},
              {"trees on the floodplains: level at 6 km", Unit::kMetre, plain,
               LastLevel(runs.trees), 0.005, true},
              {"mixing f' = 0.02: level at 6 km", Unit::kMetre, plain, LastLevel(runs.mixing),
               0.005, true}};
  chart::Chart c;
  c.title = "準二次元不等流: 粗度・樹木・混合の影響";
  c.x_label = "上流への距離 (m)";
  c.y_label = "水位 (m)";
  // Each entry holds a pointer to the optional, so the loop below skips a run that failed.
  const struct {
    const char* name;
    const std::optional<Quasi2dResult>* run;
    chart::Colour colour;
    chart::DashStyle dash;
  } lines[] = {{"変更なし", &runs.plain, kKawaxColour, chart::DashStyle::kSolid},
               {"高水敷 n = 0.06", &runs.rough, {200, 40, 40}, chart::DashStyle::kDash},
               {"高水敷に樹木", &runs.trees, {30, 140, 60}, chart::DashStyle::kDashDot},
               {"混合係数 f' = 0.02", &runs.mixing, {130, 60, 170}, chart::DashStyle::kDot}};
  for (const auto& line : lines) {
    if (*line.run) c.series.push_back(LevelSeries(line.name, line.colour, line.dash, **line.run));
  }
  r.chart = c;
  return r;
}

CaseResult MassBalanceCase() {
  const CompoundRuns& runs = Runs();
  const double q = CompoundDischarge();
  double worst = 0;
  int rows = 0;
  // Covers all four runs and skips any that failed; rows counts only the rows actually checked,
  // and the setup text reports it.
  for (const auto* run : {&runs.plain, &runs.rough, &runs.trees, &runs.mixing}) {
    if (!*run) continue;
    for (const Quasi2dRow& row : (*run)->rows) {
      double carried = 0;
      for (const Quasi2dSubsection& sub : (*run)->SubsectionsOf(row)) {
        // Only subsections that carry flow add velocity × area, and the sum over one row should
        // equal Q.
        if (sub.CarriesFlow()) carried += sub.velocity * sub.properties.area;
      }
      // Relative error: a sum of 1000.000001 against Q = 1000 gives 1e-9, the limit.
      worst = std::max(worst, std::fabs(carried / q - 1));
      ++rows;
    }
  }
  CaseResult r;
  r.title = "Quasi-2D flow, mass balance";
  r.setup = Printf("Every row of the four compound-channel runs above (%d rows)", rows);
  r.reference = "sum over the subsections of U A = Q";
  r.tolerance =
      "1e-9 of Q: the velocities solve a linear problem, which the solver's first "
      "Gauss-Newton step solves to round-off";
  r.checks = {{"largest |sum U A / Q - 1|", Unit::kRatio, 0, worst, 1e-9}};
  return r;
}

}  // namespace kawax::validation

namespace kawax::validation {

std::unique_ptr<SupplementaryData> CapacitySupplementary(const PrismaticChannel& channel, double n,
                                                         double depth);
double SqrtInterpolation(double h0, double q0, double h1, double q1, double h);

// The capacity evaluation with the quasi-2D march on the compound channel, every
// run started at the divided-channel normal depth of its discharge (a start table
// worked out here): each section then stands at that normal depth, so the capacity
// at a planned high water depth over the floodplains is the divided-channel
// discharge at that depth.
CaseResult Quasi2dCapacityCase() {
  const std::vector<Subsection> parts = CompoundSubsections(0.03, 0.03);
  const double hwl_depth = 4.5;
  // Discharge whose normal depth is y, by the same √S0 / √Sf(1) as CompoundDischarge.
  const auto divided_q = [&](double y) {
    return std::sqrt(kCompoundSlope) / std::sqrt(DividedEnergySlope(parts, y, 1.0));
  };
  const auto normal_depth = [&](double q) {
    // Bisection on the discharge, which rises with depth. Sixty halvings of the 7.89 m bracket
    // leave an interval far below round-off, and the top stays under the 8 m levee crest.
    double low = 0.01, high = 7.9;
    for (int i = 0; i < 60; ++i) {
      const double mid = 0.5 * (low + high);
      (divided_q(mid) < q ? low : high) = mid;
    }
    return 0.5 * (low + high);
  };
  // The divided-channel discharge at 4.5 m, 1.5 m over the floodplains, is the capacity the
  // evaluation should report.
  const double reference = divided_q(hwl_depth);
  const double step = 100;
  const PrismaticChannel channel = CompoundChannel(0.03, {});
  const auto document = OpenPrismaticSurvey(channel, "capacity-quasi2d");
  const auto supp = CapacitySupplementary(channel, 0.03, hwl_depth);
  CapacityRequest request;
  request.method = CapacityMethod::kQuasi2d;
  request.start_rule = StartRule::kTable;
  // Eleven discharges 100 m³/s apart around the reference. With a reference of 1234, floor gives
  // 1200, and the loop runs 700, 800, …, 1700, the last one not above 1734.
  for (double q = std::floor(reference / step) * step - 5 * step; q <= reference + 5 * step;
       q += step) {
    request.discharges.push_back(q);
    // Each run starts at the normal depth of its own discharge, so its profile stays uniform and
    // each section's level is its bed plus that depth.
    request.start_table.push_back({q, FileBed(channel, 1) + normal_depth(q)});
  }
  std::string message;
  // A document that failed to open leaves outcome empty and result at 0, which fails the check.
  const auto outcome =
      document ? EvaluateDischargeCapacity(document->survey(), *supp, request, nullptr, message)
               : std::nullopt;
  // Section 16, the middle of 31, lies 3000 m upstream.
  const int section = (kCompoundSections + 1) / 2;
  double result = 0;
  if (outcome) {
    for (const CapacityRow& row : outcome->evaluation.rows) {
      // Takes the high-water discharge from that section's row when the row has one; otherwise
      // result stays 0.
      if (row.section == section && row.at_high_water.discharge) {
        result = *row.at_high_water.discharge;
      }
    }
  }
  // The interpolation between the bracketing runs on the reference's own depths,
  // and the march's level error: the 0.4 mm of energy a section its iteration
  // accepts, over 1 + dhead/dy, carried over the reaches up to the section.
  const double q_low = std::floor(reference / step) * step, q_high = q_low + step;
  // Applies the same square-root interpolation to the exact normal depths of the bracketing
  // discharges. Its difference from the reference is then the interpolation's error alone.
  const double interpolation = std::fabs(
      SqrtInterpolation(normal_depth(q_low), q_low, normal_depth(q_high), q_high, hwl_depth) -
      reference);
  const double dy = 1e-5;
  // 1 + dhead/dy at the HWL depth and the reference discharge, by central difference as in the
  // compound case.
  const double rate_head = 1 + (DividedVelocityHead(parts, hwl_depth + dy, reference) -
                                DividedVelocityHead(parts, hwl_depth - dy, reference)) /
                                   (2 * dy);
  // 0.4 mm per section over rate_head, carried over the 15 reaches up to section 16, plus 0.1 mm.
  const double level_bound = 0.0004 / rate_head * (section - 1) + 0.0001;
  // Slope of the rating curve at 4.5 m by central difference over ±0.1 mm; it turns the level
  // bound into a discharge.
  const double rate = (divided_q(hwl_depth + 1e-4) - divided_q(hwl_depth - 1e-4)) / 2e-4;
  const double tolerance = interpolation + rate * level_bound;

  CaseResult r;
  r.title = "Capacity evaluation, quasi-2D compound channel, against the divided-channel method";
  r.setup = Printf(
      "The compound channel of the quasi-2D case (main channel 30 m, 3 m deep; floodplains "
      "60 m; n = 0.03; S0 = 0.001; 31 sections 200 m apart); discharges %.0f to %.0f m3/s "
      "every %.0f, each started at its divided-channel normal depth (start rule: table); HWL "
      "%.1f m above the main channel's bed, evaluated at section %d (%.0f m upstream)",
      request.discharges.front(), request.discharges.back(), step, hwl_depth, section,
      (section - 1) * kCompoundReach);
  r.reference = Printf(
      "Divided-channel method: sqrt(S0) / sqrt(Sf at Q = 1) at the HWL depth, each subsection "
      "its own Manning velocity under one energy slope: %.2f m3/s",
      reference);
  r.tolerance = Printf(
      "%.2f m3/s: the sqrt(Q) interpolation between %.0f and %.0f m3/s on the reference's "
      "depths (%.2f m3/s), plus dQ/dy = %.0f m2/s times the march's level bound %.1f mm (0.4 mm "
      "of energy a section over 1 + dhead/dy, and 0.1 mm)",
      tolerance, q_low, q_high, interpolation, rate, level_bound * 1000);
  r.checks = {{Printf("capacity at HWL, section %d (m3/s)", section), Unit::kOther, reference,
               result, tolerance}};
  return r;
}

}  // namespace kawax::validation
