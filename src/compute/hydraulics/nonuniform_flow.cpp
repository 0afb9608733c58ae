#include "compute/hydraulics/nonuniform_flow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "compute/hydraulics/section_geometry.h"
#include "base/printf.h"
#include "base/progress.h"
#include "model/section_queries.h"

namespace kawax {
namespace {

// Heights are in metres; 2g = 19.6 m/s2. The 4/3 power of the friction slope is
// the single-precision constant nearest 4/3.
constexpr float kTwoG = 19.6f;
constexpr float kFourThirds = 1.3333334f;

const char* FlowMark(bool within_banks) { return within_banks ? "　　○　　," : "　　×　　,"; }

// What the march keeps of the last section whose level was settled.
struct SettledSection {
  float bed = 0;
  float depth = 0;
  float area = 0;
  float radius = 0;  // A / P
  float roughness = 0;
};

// One trial level of the bracket.
struct Trial {
  float area = 0;
  float perimeter = 0;
  float depth = 0;
  float energy = 0;
};

// The known energy: the previous level above the current bed, plus the previous
// velocity head, plus half the friction loss over the reach with the previous
// friction slope. Each term in the order written, each square its own factor.
float KnownEnergy(const SettledSection& p, float bed, float dx, float q) {
  return p.depth - (bed - p.bed) + (q * q) / (kTwoG * (p.area * p.area)) +
         (p.roughness * p.roughness) * dx * (q * q) /
             (2.0f * std::pow(p.radius, kFourThirds) * (p.area * p.area));
}

// The trial energy: the level above the bed, plus its velocity head, minus half
// the friction loss with the trial's friction slope.
float TrialEnergy(const Trial& t, float roughness, float dx, float q) {
  const float radius = t.area / t.perimeter;
  return t.depth + (q * q) / (kTwoG * (t.area * t.area)) -
         (roughness * roughness) * dx * (q * q) /
             (2.0f * std::pow(radius, kFourThirds) * (t.area * t.area));
}

// The bracket of levels of one section, worked in single precision. Above about
// 1000 m single-precision levels are spaced wider than the 0.1 mm the bracket
// closes to, and a halving can leave it unchanged; from then on it would stay
// unchanged for ever, so it goes on in double precision instead (the trial levels
// reach the geometry as floats all the same). A bracket that closes without
// stalling gives exactly the levels of a plain single-precision bisection.
class Bracket {
 public:
  Bracket(float low, float high) : low_(low), middle_((low + high) * 0.5f), high_(high) {}

  double low() const { return wide_ ? wide_low_ : low_; }
  double middle() const { return wide_ ? wide_middle_ : middle_; }
  double high() const { return wide_ ? wide_high_ : high_; }
  bool wide() const { return wide_; }

  // Keeps the lower half when the root lies between the low and the middle
  // trial, else the upper one; false once the bracket is 0.1 mm or narrower.
  bool Shrink(bool lower_half) {
    if (wide_) {
      if (lower_half) wide_high_ = (wide_high_ + wide_middle_) * 0.5;
      else wide_low_ = (wide_low_ + wide_middle_) * 0.5;
      wide_middle_ = (wide_high_ + wide_low_) * 0.5;
      return wide_high_ - wide_low_ > 0.0001;
    }
    const float low = low_, middle = middle_, high = high_;
    if (lower_half) high_ = (high_ + middle_) * 0.5f;
    else low_ = (low_ + middle_) * 0.5f;
    middle_ = (high_ + low_) * 0.5f;
    if (!(high_ - low_ > 0.0001)) return false;
    if (low_ == low && middle_ == middle && high_ == high) {
      wide_ = true;
      wide_low_ = low_;
      wide_middle_ = middle_;
      wide_high_ = high_;
    }
    return true;
  }

 private:
  float low_, middle_, high_;
  bool wide_ = false;
  double wide_low_ = 0, wide_middle_ = 0, wide_high_ = 0;
};

// The trials of one section of the march: its working copy, bed, roughness and
// reach, and its critical level once asked for.
class SectionTrials {
 public:
  SectionTrials(WorkingSection& work, float bed, float bank, float roughness, float dx, float q)
      : work_(work), bed_(bed), bank_(bank), roughness_(roughness), dx_(dx), q_(q) {}

  // The trial at `level`; `wide` when the bracket works in double precision, whose
  // depth is then taken in double precision. A trial without flow area has no energy.
  // Each halving of the bracket keeps one of its three levels (the low one or the
  // high one), so the trials of the last three calls are kept and a level tried
  // again is not computed again: a trial depends on nothing but its level.
  Trial At(double level, bool wide) {
    const float z = static_cast<float>(level);
    SetWorkingLevel(work_, z);
    Trial t;
    const Recent* found = nullptr;
    for (const Recent& r : recent_) {
      if (r.valid && r.level == level && r.wide == wide) found = &r;
    }
    if (found) {
      t = found->trial;
    } else {
      FlowAreaAndPerimeter(work_, t.area, t.perimeter);
      t.depth = wide ? static_cast<float>(level - bed_) : z - bed_;
      if (t.area != 0.0f) t.energy = TrialEnergy(t, roughness_, dx_, q_);
    }
    recent_[next_recent_] = {true, level, wide, t};
    next_recent_ = (next_recent_ + 1) % recent_.size();
    return t;
  }

  // Depth plus velocity head, without friction; +infinity without flow area, so
  // that a dry level never counts as the least.
  float SpecificEnergy(float z) {
    SetWorkingLevel(work_, z);
    const float area = FlowArea(work_);
    if (area == 0.0f) return std::numeric_limits<float>::infinity();
    return (z - bed_) + (q_ * q_) / (kTwoG * (area * area));
  }

  // The critical level: the level of least specific energy below the bank height,
  // on a 0.01 m grid up from the bed, then refined to 0.001 m and to 0.0001 m
  // around the best level found; of equal energies the first level met wins.
  // nullopt when no level below the bank height has flow area. Found once.
  std::optional<float> CriticalLevel() {
    if (!critical_searched_) {
      critical_searched_ = true;
      critical_ = SearchCriticalLevel();
    }
    return critical_;
  }

 private:
  std::optional<float> SearchCriticalLevel() {
    float best_level = 0.0f;
    float best_energy = std::numeric_limits<float>::infinity();
    // 10 km above the bed at most: no river is that deep, and a damaged survey
    // with a bank far above its bed does not scan for ever.
    for (int k = 1; k <= 1000000; ++k) {
      const float z = bed_ + 0.01f * static_cast<float>(k);
      if (!(z < bank_)) break;
      // The specific energy is never below the depth, and the depth grows with
      // the level: once the depth alone passes the least energy so far, no higher
      // level can have less.
      if (z - bed_ > best_energy) break;
      const float energy = SpecificEnergy(z);
      if (energy < best_energy) {
        best_energy = energy;
        best_level = z;
      }
    }
    if (best_energy == std::numeric_limits<float>::infinity()) return std::nullopt;
    for (const float step : {0.001f, 0.0001f}) {
      const float centre = best_level;
      best_energy = std::numeric_limits<float>::infinity();
      for (int j = -9; j <= 9; ++j) {
        const float z = centre + step * static_cast<float>(j);
        if (!(z < bank_)) continue;
        const float energy = SpecificEnergy(z);
        if (energy < best_energy) {
          best_energy = energy;
          best_level = z;
        }
      }
    }
    return best_level;
  }

  WorkingSection& work_;
  const float bed_;
  const float bank_;
  const float roughness_;
  const float dx_;
  const float q_;
  bool critical_searched_ = false;
  std::optional<float> critical_;
  struct Recent {
    bool valid = false;
    double level = 0;
    bool wide = false;
    Trial trial;
  };
  std::array<Recent, 3> recent_{};
  size_t next_recent_ = 0;
};

// How a bracket ended: at the level of its top, or at a trial without flow area.
struct BracketRun {
  // The trials of the last iteration, by their place in the bracket.
  enum TrialPlace { kLow = 0, kMiddle = 1, kHigh = 2 };
  Trial trial[3];
  int dry = -1;                        // the trial without flow area, if any
  double level = 0;                    // the bracket's top
  bool first_low_above_known = false;  // the first low trial had more energy than Φ1
  bool took_lower_half = false;        // the top came down at least once
  bool converged = false;              // closed to 0.1 mm (not stopped by the iteration cap)
};

// Shrinks `bracket` around the level whose trial energy balances `known`: each
// iteration tries the low, middle and high levels and keeps the lower half when
// the balance lies between the low and the middle trial, else the upper half.
// `latest_high_energy` follows every high trial.
BracketRun RunBracket(SectionTrials& trials, Bracket bracket, float known,
                      float& latest_high_energy) {
  BracketRun run;
  for (int iteration = 1;; ++iteration) {
    const double levels[3] = {bracket.low(), bracket.middle(), bracket.high()};
    for (int t = 0; t < 3; ++t) {
      run.trial[t] = trials.At(levels[t], bracket.wide());
      if (run.trial[t].area == 0.0f) {
        run.dry = t;
        break;
      }
      if (t == BracketRun::kHigh) latest_high_energy = run.trial[t].energy;
    }
    if (run.dry >= 0) break;
    if (iteration == 1) run.first_low_above_known = run.trial[BracketRun::kLow].energy > known;
    const bool lower_half = run.trial[BracketRun::kLow].energy <= known &&
                            known < run.trial[BracketRun::kMiddle].energy;
    run.took_lower_half = run.took_lower_half || lower_half;
    if (!bracket.Shrink(lower_half)) {
      run.converged = true;
      break;
    }
    if (iteration >= kMaxBracketIterations) break;
  }
  run.level = bracket.high();
  return run;
}

// The level of a section whose bracket found no valid balance, searched where the
// trial energy rises with the level, between the critical level and the bank:
// - no critical level below the bank (the specific energy falls all the way up),
//   or less energy at the bank than the known energy: the water overtops, and the
//   section takes the bank height (a × row);
// - at least the known energy at the critical level already: no level at or above
//   critical balances, and the section takes its critical level;
// - else a balance between them, by bisection to 0.1 mm, the level the upper end
//   of the bracket. Above critical the trial energy rises with the level, but for
//   a dip where a floodplain starts to wet (its perimeter cuts the radius): the
//   bisection keeps one end below and one above the known energy all the same.
struct SettledLevel {
  StepRowKind kind = StepRowKind::kBalanced;
  double level = 0;
  Trial trial;
};

SettledLevel SettleAboveCritical(SectionTrials& trials, float bank, float known) {
  const std::optional<float> critical = trials.CriticalLevel();
  const Trial at_bank = trials.At(bank, false);
  if (!critical || !(trials.SpecificEnergy(bank) > trials.SpecificEnergy(*critical)) ||
      at_bank.area == 0.0f || at_bank.energy < known) {
    return {StepRowKind::kBalanced, bank, at_bank};
  }
  const Trial at_critical = trials.At(*critical, false);
  if (at_critical.energy >= known) return {StepRowKind::kCriticalLevel, *critical, at_critical};
  float low = *critical, high = bank;
  for (int iteration = 0; iteration < kMaxBracketIterations && high - low > 0.0001; ++iteration) {
    const float middle = (low + high) * 0.5f;
    // Far above sea level neighbouring floats are wider apart than 0.1 mm.
    if (middle <= low || middle >= high) break;
    if (trials.At(middle, false).energy < known) low = middle;
    else high = middle;
  }
  return {StepRowKind::kBalanced, high, trials.At(high, false)};
}

constexpr const char* kRowFormat =
    "%8.3f,%8.3f,%13.3f,%9.3f,%8.3f,%8.3f,%10.3f,%8.3f,%12.3f,%8.3f,%8.3f";

}  // namespace

std::optional<float> SectionCriticalLevel(const Section& section, float discharge) {
  const BedAndBankHeight bb = GetBedAndBankHeight(section);
  auto work = std::make_unique<WorkingSection>();
  BuildWorkingSection(section, bb.bed, *work);
  // The specific energy needs neither roughness nor reach.
  SectionTrials trials(*work, bb.bed, bb.bank, 0.0f, 0.0f, discharge);
  return trials.CriticalLevel();
}

StandardStepResult StandardStepTable(const Survey& survey, const FlowConditions& conditions,
                                     const SectionRoughness& roughness,
                                     ProgressReporter* progress) {
  const int start = FirstSectionAtOrAboveKp(survey, conditions.kp);
  if (start == 0) {
    StandardStepResult result;
    result.discharge = conditions.discharge;
    result.outcome = StandardStepOutcome::kNoStartingSection;
    return result;
  }
  return StandardStepOverSections(survey, start, survey.section_count, conditions.level,
                                  conditions.discharge, roughness, progress);
}

StandardStepResult StandardStepOverSections(const Survey& survey, int start, int last, float level,
                                            float discharge, const SectionRoughness& roughness,
                                            ProgressReporter* progress) {
  StandardStepResult result;
  result.discharge = discharge;
  const int count = std::min({survey.section_count, kSectionSlots - 1, last});

  // Cumulative flow-centre distance from the starting section; a skipped section
  // pulls the next one's start back, so its reach runs from the last settled one.
  std::array<float, kSectionSlots + 1> distance{};
  distance[static_cast<size_t>(start)] = 0.0f;
  for (int s = start; s <= count; ++s) {
    distance[static_cast<size_t>(s + 1)] =
        distance[static_cast<size_t>(s)] + survey.section(s).header.flow_distance;
  }

  const float q = discharge;
  const float h = level;
  auto work = std::make_unique<WorkingSection>();

  const Section& first = survey.section(start);
  const BedAndBankHeight first_bb = GetBedAndBankHeight(first);
  BuildWorkingSection(first, h, *work);
  float area = 0, perimeter = 0;
  FlowAreaAndPerimeter(*work, area, perimeter);
  if (!(area > 0.0f && perimeter > 0.0f)) {
    // Neither the hydraulic radius nor the energies exist without water.
    result.outcome = StandardStepOutcome::kNoStartingArea;
    return result;
  }
  SettledSection previous{first_bb.bed, h - first_bb.bed, area, area / perimeter,
                          roughness[static_cast<size_t>(start)]};
  result.rows.reserve(static_cast<size_t>(count - start + 1));
  {
    StandardStepRow row;
    row.kind = StepRowKind::kStart;
    row.section = start;
    row.kp = first.header.kp;
    row.level = h;
    row.bed = first_bb.bed;
    row.bank = first_bb.bank;
    row.depth = previous.depth;
    row.roughness = previous.roughness;
    row.area = area;
    row.perimeter = perimeter;
    result.rows.push_back(row);
  }

  float latest_high_energy = 0.0f;  // the Φ2 a skip row shows
  for (int i = start + 1; i <= count; ++i) {
    if (progress && !progress->Progress(i - start - 1, count - start)) {
      result.outcome = StandardStepOutcome::kCancelled;
      return result;
    }
    const Section& section = survey.section(i);
    const BedAndBankHeight bb = GetBedAndBankHeight(section);
    const float n = roughness[static_cast<size_t>(i)];
    const float dx = distance[static_cast<size_t>(i + 1)] - distance[static_cast<size_t>(i)];
    const float known = KnownEnergy(previous, bb.bed, dx, q);

    StandardStepRow row;
    row.section = i;
    row.kp = section.header.kp;
    row.bed = bb.bed;
    row.bank = bb.bank;
    row.roughness = n;
    row.reach = dx;
    row.known_energy = known;
    // The row of a section that settles on the trial `t` at `level`; the march
    // goes on from it.
    auto settle = [&](StepRowKind kind, double level, const Trial& t) {
      row.kind = kind;
      row.level = level;
      row.depth = t.depth;
      row.area = t.area;
      row.perimeter = t.perimeter;
      row.trial_energy = t.energy;
      result.rows.push_back(row);
      previous = {bb.bed, t.depth, t.area, t.area / t.perimeter, n};
    };

    // From the bed raised by 0.5 m and cut to 0.1 m, up to the bank height.
    const float low =
        static_cast<float>(std::trunc(static_cast<double>(bb.bed * 10.0f) + 5.0)) / 10.0f;
    BuildWorkingSection(section, low, *work);
    SectionTrials trials(*work, bb.bed, bb.bank, n, dx, q);
    const float energy_before = latest_high_energy;
    BracketRun run = RunBracket(trials, Bracket(low, bb.bank), known, latest_high_energy);

    // A low end whose energy already exceeds the known energy is only ever raised:
    // unless a raise happens to land between the two balances, the bracket closes
    // on the bank height although the bank's energy is above the known energy (a
    // shallow flow, a level near critical). The balance lies below that low end:
    // the bracket starts again at the critical level, and when even that has more
    // energy than the known energy, no level at or above critical balances and the
    // section takes its critical level. Where the bracket found a balance, where the
    // water stands above the bank, or where no level below the bank has flow area
    // (no critical level), the bracket's result stands.
    if (run.dry < 0 && run.first_low_above_known && !run.took_lower_half &&
        run.trial[BracketRun::kHigh].energy > known) {
      if (const std::optional<float> critical = trials.CriticalLevel()) {
        latest_high_energy = energy_before;
        const Trial at_critical = trials.At(*critical, false);
        if (!(at_critical.energy <= known)) {
          settle(StepRowKind::kCriticalLevel, *critical, at_critical);
          continue;
        }
        run = RunBracket(trials, Bracket(*critical, bb.bank), known, latest_high_energy);
      }
    }

    if (run.dry >= 0) {
      // No flow area at a trial level: the section is passed over and the next
      // one's reach starts from the last settled section.
      const Trial& t = run.trial[run.dry];
      row.kind = StepRowKind::kSkipped;
      row.level = run.level;
      row.depth = t.depth;
      row.area = t.area;
      row.perimeter = t.perimeter;
      row.trial_energy = latest_high_energy;
      result.rows.push_back(row);
      distance[static_cast<size_t>(i + 1)] = distance[static_cast<size_t>(i)];
      continue;
    }

    // The bracket's level stands when it closed below the bank height on a
    // balance (its last low and high trials lie on either side of the known
    // energy) not below critical. Otherwise it may have closed on a false root
    // below critical (where the friction term of a low trial outweighs the rest),
    // on no root at all (a low end raised past a dip of the trial energy), or run
    // to the bank although a balance lies below it: the level is settled again
    // from the section's critical level and the energy at its bank.
    const double level = run.level;
    const float z = static_cast<float>(level);
    if (run.converged && level < bb.bank && run.trial[BracketRun::kLow].energy <= known &&
        known <= run.trial[BracketRun::kHigh].energy &&
        !(trials.SpecificEnergy(z + 0.001f) < trials.SpecificEnergy(z))) {
      settle(StepRowKind::kBalanced, level, run.trial[BracketRun::kHigh]);
      continue;
    }
    const SettledLevel settled = SettleAboveCritical(trials, bb.bank, known);
    settle(settled.kind, settled.level, settled.trial);
  }
  return result;
}

std::string FormatStandardStepTable(const StandardStepResult& result) {
  std::string text;
  if (result.rows.empty()) return text;
  AppendFormat(text, "流量：%8.3fm3/s\r\n", result.discharge);
  text +=
      "流下の可否,　距離標, 水位(m),最深河床高(m),堤防高(m), 水深(m),粗度係数,河積(m3/s), "
      "潤辺(m), 流心距離(m),　　Φ１,　　Φ２\r\n";
  text.reserve(text.size() + result.rows.size() * 128);
  for (const StandardStepRow& r : result.rows) {
    text += FlowMark(r.WithinBanks());
    if (r.kind == StepRowKind::kStart) {
      // The starting row has no reach and no energies.
      AppendFormat(text,
                   "%8.3f,%8.3f,%13.3f,%9.3f,%8.3f,%8.3f,%10.3f,%8.3f,%12.3f,        ,        \r\n",
                   r.kp, r.level, r.bed, r.bank, r.depth, r.roughness, r.area, r.perimeter, 0.0);
      continue;
    }
    AppendFormat(text, kRowFormat, r.kp, r.level, r.bed, r.bank, r.depth, r.roughness, r.area,
                 r.perimeter, r.reach, r.known_energy, r.trial_energy);
    switch (r.kind) {
      case StepRowKind::kSkipped: text += "　スキップ（河積がゼロ）\r\n"; break;
      case StepRowKind::kCriticalLevel: text += "　限界水深\r\n"; break;
      default: text += "\r\n"; break;
    }
  }
  return text;
}

std::string MissingRoughnessNote(const Survey& survey, const FlowConditions& conditions,
                                 const SectionRoughness& roughness) {
  const int count = std::min(survey.section_count, kSectionSlots - 1);
  std::vector<float> kps;
  bool marching = false;
  for (int s = 1; s <= count; ++s) {
    // The march starts at the first section at or above the starting KP.
    marching = marching || survey.section(s).header.kp >= conditions.kp;
    if (marching && IsUnset(roughness[static_cast<size_t>(s)])) {
      kps.push_back(survey.section(s).header.kp);
    }
  }
  if (kps.empty()) return {};
  std::string note = "＊補完データに粗度係数がない断面（粗度係数999.000で計算）：\r\n";
  for (size_t i = 0; i < kps.size(); ++i) {
    AppendFormat(note, "%8.3f", static_cast<double>(kps[i]));
    note += (i % 10 == 9 || i + 1 == kps.size()) ? "\r\n" : ",";
  }
  note += "\r\n";
  return note;
}

}  // namespace kawax
