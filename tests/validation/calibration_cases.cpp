// Roughness calibration from flood marks against a river whose n is known: the
// marks are levels of a Runge-Kutta profile of that river, worked out here, never
// by the program's standard step.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "compute/hydraulics/roughness_calibration.h"
#include "validation/case_support.h"
#include "validation/open_channel.h"

namespace kawax::validation {
namespace {

// Three reaches of 4 km on one bed slope, 100 m between sections, each with its own n.
constexpr double kQ = 150, kSlope = 0.001, kReachLength = 4000, kSpacing = 100;
constexpr double kTrueN[3] = {0.025, 0.035, 0.030};
constexpr int kSections = 121;

// The program gives each section one n and takes the mean of the friction slopes
// at the two ends of the distance between neighbouring sections: a change of n
// between the last section of one reach and the first of the next acts from
// halfway between them. The reference's n changes there.
double ChangeAt(int reach) { return reach * kReachLength + kSpacing / 2; }

// The flood's discharge of each reach: one over the river, or less above 8 km (a
// diversion there), given to the program as KP ranges meeting at the section at
// 8 km.
constexpr double kSplitQ[3] = {150, 150, 100};
constexpr double kDiversionAt = 2 * kReachLength;

// A stretch of the reference river with one n and one discharge.
struct Stretch {
  double to;  // m upstream of section 1
  double n;
  double q;
};

// The stretches: n changes where ChangeAt says, the discharge at the diversion
// (the level runs on across it, as the program's march assumes).
std::vector<Stretch> Stretches(bool split) {
  std::vector<Stretch> stretches;
  for (int r = 0; r < 3; ++r) {
    const double q = split ? kSplitQ[r] : kQ;
    if (split && r == 1) stretches.push_back({kDiversionAt, kTrueN[r], q});
    stretches.push_back(
        {r == 2 ? 1e12 : ChangeAt(r + 1), kTrueN[r], split && r == 1 ? kSplitQ[2] : q});
  }
  return stretches;
}

// The reference profile: RK4 of the gradually-varied-flow equation stretch by
// stretch, each from the depth the one below ends with; depths at the stations (m
// upstream of section 1, increasing).
std::vector<double> ReferenceDepths(const ChannelShape& shape, double start_depth,
                                    const std::vector<double>& stations, bool split) {
  std::vector<double> depths;
  double from = 0, depth = start_depth;
  size_t i = 0;
  const std::vector<Stretch> stretches = Stretches(split);
  for (size_t r = 0; r < stretches.size(); ++r) {
    const bool last = r + 1 == stretches.size();
    const double to = stretches[r].to;
    std::vector<double> local = {0};
    std::vector<size_t> which;
    for (; i < stations.size() && stations[i] <= to; ++i) {
      local.push_back(stations[i] - from);
      which.push_back(i);
    }
    if (!last) local.push_back(to - from);
    const std::vector<double> y =
        GvfDepths(shape, stretches[r].q, stretches[r].n, kSlope, depth, local, 0.25);
    for (size_t k = 0; k < which.size(); ++k) depths.push_back(y[k + 1]);
    if (!last) depth = y.back();
    from = to;
  }
  return depths;
}

// A small deterministic generator (splitmix64), the same on every platform.
double Noise(std::uint64_t& state, double amplitude) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  z ^= z >> 31;
  return amplitude * (2.0 * static_cast<double>(z >> 11) / 9007199254740992.0 - 1.0);
}

struct Run {
  std::unique_ptr<Document> document;
  PrismaticChannel channel;
  FloodMarks marks;
  CalibrationSettings settings;
  CalibrationResult result;
  std::vector<double> reference_levels;  // at every tenth of the channel's metres, for the chart
};

Run Calibrate(const char* name, double noise, bool split = false) {
  Run run;
  run.channel = Uniform(kTrapezoidShape, kSections, kSpacing, kSlope);
  run.document = OpenPrismaticSurvey(run.channel, name);
  if (!run.document) return run;
  const ChannelShape shape = Trapezoid(20, 2);
  const float start_level = static_cast<float>(kBed0 + NormalDepth(shape, kQ, kTrueN[0], kSlope));
  const double start_depth = static_cast<double>(start_level) - kBed0;

  // Marks every 150 m from 50 m upstream of section 1: most between two sections.
  std::vector<double> stations;
  for (double x = 50; x < kSections * kSpacing - kSpacing; x += 150) stations.push_back(x);
  const std::vector<double> depths = ReferenceDepths(shape, start_depth, stations, split);
  std::uint64_t state = 20260717;
  for (size_t i = 0; i < stations.size(); ++i) {
    FloodMark m;
    m.kp = stations[i] / 1000;
    const double level = run.channel.bed(stations[i]) + depths[i];
    m.left = level + (noise > 0 ? Noise(state, noise) : 0.0);
    m.right = level + (noise > 0 ? Noise(state, noise) : 0.0);
    run.marks.marks.push_back(m);
  }
  std::vector<double> chart_stations;
  for (int k = 1; k <= 480; ++k) chart_stations.push_back(k * 25.0);
  const std::vector<double> chart_depths =
      ReferenceDepths(shape, start_depth, chart_stations, split);
  run.reference_levels.push_back(static_cast<double>(start_level));
  for (size_t k = 0; k < chart_stations.size(); ++k) {
    run.reference_levels.push_back(run.channel.bed(chart_stations[k]) + chart_depths[k]);
  }

  run.settings.start = {0.0f, start_level, static_cast<float>(kQ)};
  run.settings.reach_bounds = {0, 4.0, 8.0, 12.0};
  if (split) run.settings.discharge_ranges = {{0, 8.0, kSplitQ[0]}, {8.0, 12.0, kSplitQ[2]}};
  SectionRoughness given;
  given.fill(999.0f);
  run.result = CalibrateRoughness(run.document->survey(), run.marks, given, run.settings);
  return run;
}

chart::Chart MarksChart(const std::string& title, const Run& run) {
  chart::Chart c = ProfileChart(title, run.channel, run.result.profile, [&](double x) {
    return run.reference_levels[static_cast<size_t>(std::lround(x / 25))];
  });
  chart::Series marks =
      Line("痕跡水位（参照解から）", chart::Colour{200, 0, 150}, chart::DashStyle::kSolid, 0);
  marks.marker = chart::Marker::kCircle;
  for (const FloodMark& m : run.marks.marks) {
    marks.points.push_back({m.kp * 1000, *m.left});
    marks.points.push_back({m.kp * 1000, *m.right});
  }
  c.series.push_back(marks);
  c.series[1].name = "Kawax 水位（逆算粗度）";
  return c;
}

CaseResult CalibrationCase(const char* name, double noise, double tolerance, bool split = false) {
  const Run run = Calibrate(name, noise, split);
  CaseResult r;
  r.title = noise > 0 ? Printf("Roughness calibration, marks with +-%.0f cm of noise", noise * 100)
            : split   ? "Roughness calibration, the discharge by KP range"
                      : "Roughness calibration, exact marks";
  r.setup = Printf(
      "Trapezoid b = 20 m, side slope 2, S0 = 0.001, Q = 150 m3/s, sections 100 m apart over "
      "12 km in three 4 km reaches with n = 0.025, 0.035, 0.030; start level the normal depth "
      "of the first reach; marks on both banks every 150 m (%zu lines)%s; reaches 0-4-8-12 km, "
      "n searched in 0.010-0.100%s",
      run.marks.marks.size(),
      noise > 0
          ? Printf(", each bank's level moved by seeded uniform noise of +-%.0f cm", noise * 100)
                .c_str()
          : "",
      split ? "; the discharge 100 m3/s above 8 km (given as the ranges 0-8 km 150 and 8-12 km "
              "100)"
            : "");
  r.reference =
      std::string(
          "The marks are levels of RK4 of dy/dx = (S0 - Sf) / (1 - Q2T/(gA3)) in 0.25 m "
          "steps, reach by reach with each reach's n, n changing halfway between the last "
          "section of a reach and the first of the next (where the program's mean friction "
          "slope puts it)") +
      (split ? "; the discharge changing at its section, the depth running on across it" : "");
  r.tolerance = Printf(
      "+-%.4f in n, the goal. A change of 0.0005 in n moves these levels by about "
      "3 cm, far above the standard step's mm against the RK4 profile%s",
      tolerance, noise > 0 ? "; the noise averages out over the 26 or 27 lines of a reach" : "");
  if (!run.document || run.result.outcome != CalibrationOutcome::kDone) {
    r.checks.push_back({"calibration completed", Unit::kCount, 1, 0, 0});
    return r;
  }
  for (int j = 0; j < 3; ++j) {
    const ReachCalibration& reach = run.result.reaches[static_cast<size_t>(j)];
    r.checks.push_back({Printf("n of reach %d (%.0f-%.0f km)", j + 1, reach.kp_from, reach.kp_to),
                        Unit::kOther, kTrueN[j], static_cast<double>(reach.n), tolerance});
  }
  if (noise == 0) {
    double rms = 0;
    for (const ReachCalibration& reach : run.result.reaches) rms = std::max(rms, reach.rms);
    r.checks.push_back({"largest RMS residual of a reach", Unit::kMetre, 0, rms, 0.005});
  }
  r.chart = MarksChart(noise > 0 ? "逆算粗度（痕跡に ±3cm の誤差）"
                       : split   ? "逆算粗度（8km より上流は流量 100m3/s）"
                                 : "逆算粗度（誤差のない痕跡）",
                       run);
  return r;
}

}  // namespace

CaseResult CalibrationExactCase() { return CalibrationCase("calibration-exact", 0, 0.0005); }
CaseResult CalibrationNoiseCase() { return CalibrationCase("calibration-noise", 0.03, 0.002); }
CaseResult CalibrationSplitDischargeCase() {
  return CalibrationCase("calibration-split-discharge", 0, 0.0005, true);
}

// The n found is the best on the grid: no n of the 0.001 grid over the bounds gives
// a reach less RMS with the reaches below as calibrated.
CaseResult CalibrationGridCase() {
  const Run run = Calibrate("calibration-grid", 0.03);
  CaseResult r;
  r.title = "Roughness calibration, the n found against a 0.001 grid";
  r.setup = "The noisy marks' case; for each reach every n from 0.010 to 0.100 in steps of 0.001";
  r.reference =
      "The least RMS residual of the reach over the grid, each grid n marched over the reach "
      "from the level the calibrated reaches below give";
  r.tolerance = "The calibrated n's RMS may not be above the grid's least (0 mm above it)";
  if (!run.document || run.result.outcome != CalibrationOutcome::kDone) {
    r.checks.push_back({"calibration completed", Unit::kCount, 1, 0, 0});
    return r;
  }
  const Survey& survey = run.document->survey();
  for (int j = 1; j <= 3; ++j) {
    double least = std::numeric_limits<double>::infinity();
    double least_n = 0;
    for (int k = 10; k <= 100; ++k) {
      const double rms =
          ReachRms(survey, run.result, run.settings, j, static_cast<float>(k / 1000.0));
      if (rms < least) {
        least = rms;
        least_n = k / 1000.0;
      }
    }
    const double found = ReachRms(survey, run.result, run.settings, j,
                                  run.result.reaches[static_cast<size_t>(j - 1)].n);
    r.checks.push_back(
        {Printf("reach %d: RMS of the n found above the grid's least (at n = %.3f)", j, least_n),
         Unit::kMetre, 0, std::max(0.0, found - least), 0});
  }
  return r;
}

}  // namespace kawax::validation
