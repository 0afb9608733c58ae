#pragma once
// The discharge capacity evaluation (流下能力評価): the flow computation run for a
// set of discharges over the whole survey, and from the levels each section reached
// the discharge at which it reaches its planned high water level, its levee crown
// and the crown less the freeboard, set against the design discharge.
//
// The runs are the standard step or the quasi-two-dimensional march exactly as the
// flow commands run them, one per discharge, on all cores. Of each run only the
// level and the row mark of every section are kept, never its table.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compute/hydraulics/flow_input.h"
#include "compute/hydraulics/nonuniform_flow.h"
#include "model/survey.h"

namespace kawax {

class ProgressReporter;
struct SupplementaryData;

enum class CapacityMethod { kStandardStep, kQuasi2d };

// How the starting level of each run is found.
enum class StartRule {
  kUniform,     // Manning's level of the starting section at a given bed slope
  kTable,       // a table of (discharge, level), interpolated linearly
  kFixedLevel,  // one level for every run
  kCritical,    // the critical level of the starting section
};

struct StartLevelPoint {
  double discharge = 0;
  double level = 0;
};

// The design discharge (計画高水流量): one value for every section, or one per KP
// range (from KP, to KP, discharge; both ends included, the first listed range
// that holds a KP wins where two ranges meet).
// The design discharge of a KP range (the same ranges as a flow's discharge).
using DesignRange = DischargeRange;

struct DesignDischarge {
  std::optional<double> single;
  std::vector<DesignRange> ranges;

  bool Given() const { return single.has_value() || !ranges.empty(); }
  std::optional<double> At(double kp) const;
};

struct CapacityRequest {
  std::vector<double> discharges;  // ascending, each a valid discharge
  CapacityMethod method = CapacityMethod::kStandardStep;
  std::optional<double> start_kp;  // nullopt: the survey's first section
  StartRule start_rule = StartRule::kUniform;
  double slope_denominator = 0;              // 1/i of kUniform
  std::vector<StartLevelPoint> start_table;  // kTable, ascending discharges
  double start_level = 0;                    // kFixedLevel
  DesignDischarge design;
  std::optional<double> freeboard;  // nullopt: from the design discharge by the legal table
};

// How a section's level of one run was found.
enum class RunMark : std::uint8_t {
  kNotReached,     // below the starting section, or after the march stopped or was cancelled
  kWithinBanks,    // ○
  kOverBank,       // × : the level stands at the bank height
  kCritical,       // 限界水深
  kSkipped,        // no flow area at a trial level: passed over
  kIndeterminate,  // quasi-2D: within the banks without a determinate velocity balance
  kStopped,        // quasi-2D: no level balanced; the march ended here
};

// The levels and marks of every run: run r, section s (1-based) at r * sections + s - 1.
struct CapacityRuns {
  std::vector<double> discharges;
  std::vector<double> start_levels;
  int sections = 0;
  int start_section = 0;
  std::vector<float> levels;
  std::vector<RunMark> marks;
  bool cancelled = false;

  float Level(size_t run, int s) const { return levels[run * sections + s - 1]; }
  RunMark Mark(size_t run, int s) const { return marks[run * sections + s - 1]; }
};

// The starting level of each discharge under the request's rule, or a message
// (cp932) naming the discharge that has none: a level at or below the starting
// section's bed, a discharge outside the start table, no Manning level below the
// bank or no critical level.
std::optional<std::vector<double>> StartLevels(const Survey& survey,
                                               const SectionRoughness& roughness,
                                               const CapacityRequest& request,
                                               std::string& message);

// The starting section of the request: the first section at or above its KP.
int CapacityStartSection(const Survey& survey, const CapacityRequest& request);

// Runs every discharge on up to `threads` threads (0: every core). `progress`
// hears, on the calling thread only, of the runs done out of all; when it answers
// false the runs stop and the result is marked cancelled. nullopt with `message`
// when the start levels cannot be found or there is no starting section.
std::optional<CapacityRuns> RunCapacityDischarges(const Survey& survey,
                                                  const SectionRoughness& roughness,
                                                  const CapacityRequest& request,
                                                  ProgressReporter* progress, std::string& message,
                                                  unsigned threads = 0);

// The freeboard (余裕高, m) the legal table gives a design discharge (m3/s).
double FreeboardForDesign(double design_discharge);

// Why a capacity could not be found straight from two computed levels.
enum CapacityFlag : unsigned {
  kAboveLargestRun = 1u << 0,   // > Qmax: even the largest discharge stays below the level
  kBelowSmallestRun = 1u << 1,  // < Qmin: the smallest discharge already reaches it
  kNotRising = 1u << 2,         // the section's level does not rise with the discharge
  kBracketOverBank = 1u << 3,   // the run above the level overtops: from the fit
  kBracketCritical = 1u << 4,   // a bracketing run was at critical level or skipped
  kNoFit = 1u << 5,             // overtopped above, and too few ○ runs to fit
  kOvertopsBelow = 1u << 6,     // the level is above the bank the flow spills over: × first
};

// A capacity at one evaluation level: the discharge (nullopt where no value) and
// what marks it.
struct Capacity {
  std::optional<double> discharge;
  unsigned flags = 0;
};

// Q = a (H + b)^2 fitted over a section's ○ runs.
struct RatingFit {
  double a = 0;
  double b = 0;
  double largest_residual = 0;  // the largest |Q_fit - Q| / Q over the runs fitted
  int runs = 0;
};

// One row of the evaluation: one section.
struct CapacityRow {
  int section = 0;
  double kp = 0;
  std::optional<double> bed;
  std::optional<double> high_water;  // HWL
  std::optional<double> crown;       // the lower of the two banks
  std::optional<double> freeboard;
  std::optional<double> crown_less_freeboard;
  Capacity at_high_water, at_crown, at_crown_less_freeboard;
  std::optional<double> design;
  std::optional<double> ratio;         // capacity at HWL / design
  bool deficient = false;              // the capacity at HWL is below the design discharge
  std::optional<double> design_level;  // the level at the design discharge
  bool design_over_bank = false;       // a run bracketing the design discharge overtops
  std::optional<double> margin;        // crown - design level
  char rank = 0;                       // 'A', 'B' or 0
  std::optional<RatingFit> fit;
  bool reached = false;  // some run computed a level here
};

struct CapacityEvaluation {
  std::vector<CapacityRow> rows;  // every section, in ascending KP
  double smallest_discharge = 0;
  double largest_discharge = 0;
};

// The evaluation of the runs. `high_water` holds the planned high water level per
// section slot (999 unset).
CapacityEvaluation EvaluateCapacity(const Survey& survey, const CapacityRuns& runs,
                                    const std::array<float, kSectionSlots>& high_water,
                                    const CapacityRequest& request);

// The pieces of the evaluation of one section, for the tests: the runs' levels,
// discharges and marks in ascending discharge.
struct SectionRunPoint {
  double discharge = 0;
  double level = 0;
  RunMark mark = RunMark::kNotReached;
};
// Where the run above the level overtops, the crossing comes from the fit of the
// last few ○ runs below it, else from `fit` (all the ○ runs).
Capacity CapacityAtLevel(const std::vector<SectionRunPoint>& points,
                         const std::optional<RatingFit>& fit, double level);
std::optional<RatingFit> FitRating(const std::vector<SectionRunPoint>& points);
// The level at `discharge` (√Q linear between the two runs that bracket it);
// `over_bank` set when one of them overtops. nullopt outside the runs.
std::optional<double> LevelAtDischarge(const std::vector<SectionRunPoint>& points, double discharge,
                                       bool& over_bank);
// The levee-height rank of a level against the crown and the freeboard.
char LeveeRank(std::optional<double> level, bool over_bank, std::optional<double> crown,
               std::optional<double> freeboard);

// The section's points of the runs that reached it.
std::vector<SectionRunPoint> SectionRunPoints(const CapacityRuns& runs, int s);

// The whole evaluation: the runs with the supplementary data's roughness, then the
// evaluation against its planned high water levels. nullopt with `message` (cp932)
// when no section has a planned high water level, the runs cannot start, or the
// user cancelled (`message` empty then).
struct CapacityOutcome {
  CapacityRuns runs;
  CapacityEvaluation evaluation;
};
std::optional<CapacityOutcome> EvaluateDischargeCapacity(
    const Survey& survey, const SupplementaryData& supplementary, const CapacityRequest& request,
    ProgressReporter* progress, std::string& message, unsigned threads = 0);

}  // namespace kawax
