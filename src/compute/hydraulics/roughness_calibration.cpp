#include "compute/hydraulics/roughness_calibration.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>

#include "base/printf.h"
#include "base/progress.h"
#include "compute/hydraulics/quasi2d_flow.h"
#include "model/section_queries.h"

namespace kawax {
namespace {

// n is searched on the grid of 0.0001 with the standard step; the quasi-two-
// dimensional march rounds a subsection's n to 0.001, its grid.
constexpr double kStandardGrid = 10000.0;
constexpr double kQuasi2dGrid = 1000.0;
// Trials a reach's search takes at most, for the progress: the golden section
// over 0.010..0.100 takes about 17.
constexpr int kTrialsPerReach = 20;

// KPs closer than this (km, 0.1 m) are one place: KPs are held as floats, and the
// files give them to the metre.
constexpr double kKpTolerance = 1e-4;

// The computed level at `kp`, interpolated linearly in KP between the two rows
// around it; NaN outside the rows. A skipped row has no level and is passed over.
double LevelAt(const std::vector<StandardStepRow>& rows, double kp) {
  const StandardStepRow* below = nullptr;
  for (const StandardStepRow& row : rows) {
    if (row.kind == StepRowKind::kSkipped) continue;
    const double at = row.kp;
    // KPs are held as floats: a mark typed at a section's KP is that section's.
    if (std::fabs(at - kp) <= kKpTolerance) return row.level;
    if (at > kp) {
      if (!below) return std::nan("");
      const double t = (kp - below->kp) / (at - below->kp);
      return below->level + t * (row.level - below->level);
    }
    below = &row;
  }
  return std::nan("");
}

// The level of section `section` on the profile `rows`; NaN when it has none.
double SectionLevel(const std::vector<StandardStepRow>& rows, int section) {
  for (const StandardStepRow& row : rows) {
    if (row.section == section) return row.level;
  }
  return std::nan("");
}

// The flood's discharge of every section slot: from the ranges where given (every
// section from `start` to `last` must lie in one), else the one discharge. False
// with the problem naming the first section outside the ranges.
bool SectionDischarges(const Survey& survey, const CalibrationSettings& settings, int start,
                       int last, std::vector<float>& discharges, std::string& problem) {
  discharges.assign(kSectionSlots, settings.start.discharge);
  if (settings.discharge_ranges.empty()) return true;
  for (int s = start; s <= last; ++s) {
    const double kp = survey.section(s).header.kp;
    const std::optional<double> q = DischargeAtKp(settings.discharge_ranges, kp);
    if (!q) {
      problem = Format("距離標 %.3f の断面の流量がありません（流量の区間の外です）", kp);
      return false;
    }
    discharges[static_cast<size_t>(s)] = static_cast<float>(*q);
  }
  return true;
}

// The march over sections `from`..`last` from `level`, in pieces of one discharge:
// the step into a section takes that section's discharge, and where it changes the
// next piece starts from the level found at the section below (the level runs on
// where a tributary joins). `march(a, b, level, q)` marches one piece.
template <typename March>
StandardStepResult MarchInPieces(int from, int last, double level,
                                 const std::vector<float>& discharges, March march) {
  const auto q = [&](int s) { return discharges[static_cast<size_t>(s)]; };
  const int first_step = std::min(from + 1, last);
  int a = from;
  int b = first_step;
  while (b < last && q(b + 1) == q(first_step)) ++b;
  StandardStepResult result = march(a, b, level, q(first_step));
  while (b < last && result.outcome == StandardStepOutcome::kComplete) {
    const double at = SectionLevel(result.rows, b);
    if (std::isnan(at)) break;
    a = b;
    const float piece = q(a + 1);
    while (b < last && q(b + 1) == piece) ++b;
    StandardStepResult next = march(a, b, at, piece);
    result.outcome = next.outcome;
    // The piece's first row is the section the one below ended at.
    for (size_t i = 1; i < next.rows.size(); ++i) result.rows.push_back(next.rows[i]);
  }
  return result;
}

// Where reach `j` (0-based) starts its march: the starting section for the first,
// else the last section of the reach below.
int MarchStart(const std::vector<ReachCalibration>& reaches, size_t j, int start) {
  return j == 0 ? start : reaches[j - 1].last_section;
}

// The reaches' sections from the bounds; false with the problem when a reach would
// hold no section or the bounds do not increase.
bool BuildReaches(const Survey& survey, int start, const std::vector<double>& bounds,
                  std::vector<ReachCalibration>& reaches, std::string& problem) {
  const int count = std::min(survey.section_count, kSectionSlots - 1);
  reaches.clear();
  if (bounds.empty()) {
    ReachCalibration r;
    r.first_section = start;
    r.last_section = count;
    reaches.push_back(r);
  } else {
    if (bounds.size() < 2) {
      problem = "区間の境界の距離標は２つ以上指定して下さい";
      return false;
    }
    for (size_t i = 1; i < bounds.size(); ++i) {
      if (!(bounds[i] > bounds[i - 1])) {
        problem = "区間の境界の距離標は下流から順に大きくなるように指定して下さい";
        return false;
      }
    }
    const double start_kp = survey.section(start).header.kp;
    if (bounds.front() > start_kp + kKpTolerance) {
      problem = Format("最初の区間の境界 %.3f が出発断面の距離標 %.3f より上流にあります",
                       bounds.front(), start_kp);
      return false;
    }
    reaches.resize(bounds.size() - 1);
    size_t j = 0;
    for (int s = start; s <= count; ++s) {
      const double kp = survey.section(s).header.kp;
      while (j < reaches.size() && kp > bounds[j + 1] + kKpTolerance) ++j;
      if (j == reaches.size()) break;
      ReachCalibration& r = reaches[j];
      if (r.first_section == 0) r.first_section = s;
      r.last_section = s;
    }
    for (size_t k = 0; k < reaches.size(); ++k) {
      // Only the first reach may be the starting section alone.
      const bool empty = reaches[k].first_section == 0 ||
                         (k > 0 && reaches[k].first_section <= reaches[k - 1].last_section);
      if (empty) {
        problem = Format("区間 %.3f～%.3f に断面がありません", bounds[k], bounds[k + 1]);
        return false;
      }
    }
  }
  if (reaches.front().last_section <= start && reaches.size() == 1) {
    problem = "出発断面より上流に断面がありません";
    return false;
  }
  for (size_t j = 0; j < reaches.size(); ++j) {
    reaches[j].kp_from = survey.section(MarchStart(reaches, j, start)).header.kp;
    reaches[j].kp_to = survey.section(reaches[j].last_section).header.kp;
  }
  return true;
}

// One sample per bank mark, each given the reach whose KPs hold it: the first from
// the starting section's KP, every other above the reach below.
std::vector<MarkSample> SamplesOf(const FloodMarks& marks,
                                  const std::vector<ReachCalibration>& reaches) {
  std::vector<MarkSample> samples;
  for (size_t i = 0; i < marks.marks.size(); ++i) {
    const FloodMark& m = marks.marks[i];
    for (const Bank bank : {Bank::kLeft, Bank::kRight}) {
      const std::optional<double>& level = bank == Bank::kLeft ? m.left : m.right;
      if (!level) continue;
      MarkSample s;
      s.mark = i;
      s.bank = bank;
      s.kp = m.kp;
      s.observed = *level;
      for (size_t j = 0; j < reaches.size(); ++j) {
        const double low = reaches[j].kp_from, high = reaches[j].kp_to;
        const bool inside = j == 0 ? (m.kp >= low - kKpTolerance && m.kp <= high + kKpTolerance)
                                   : (m.kp > low + kKpTolerance && m.kp <= high + kKpTolerance);
        if (inside) {
          s.reach = static_cast<int>(j) + 1;
          s.used = true;
          break;
        }
      }
      samples.push_back(s);
    }
  }
  return samples;
}

// Root-mean-square residual of the used samples of reach `reach` on `rows`; +inf
// when a sample has no computed level (the march did not reach it).
double RmsOn(const std::vector<StandardStepRow>& rows, const std::vector<MarkSample>& samples,
             int reach) {
  double sum = 0;
  int n = 0;
  for (const MarkSample& s : samples) {
    if (s.reach != reach || !s.used) continue;
    const double computed = LevelAt(rows, s.kp);
    if (std::isnan(computed)) return std::numeric_limits<double>::infinity();
    sum += (computed - s.observed) * (computed - s.observed);
    ++n;
  }
  return n == 0 ? 0.0 : std::sqrt(sum / n);
}

class Calibration {
 public:
  Calibration(const Survey& survey, const CalibrationSettings& settings, int start,
              ProgressReporter* progress, CalibrationResult& result)
      : survey_(survey), settings_(settings), start_(start), progress_(progress), r_(result) {
    if (settings.method == CalibrationMethod::kQuasi2d) {
      grid_ = kQuasi2dGrid;
      // The march reads n from the sections' division boundaries: a copy of the
      // sections takes the trial values.
      work_ = MakeSurvey();
      for (int s = 1; s <= survey.section_count; ++s) work_->section(s) = survey.section(s);
      work_->section_count = survey.section_count;
    }
  }

  // With the quasi-two-dimensional march, the main channel of every section of the
  // reaches: the subsection that holds the deepest bed. False with the problem when
  // a section has no division boundary (its n is fixed).
  bool FindMainChannels() {
    if (!work_) return true;
    for (const ReachCalibration& reach : r_.reaches) {
      for (int s = reach.first_section; s <= reach.last_section; ++s) {
        const Section& section = survey_.section(s);
        const int boundaries = section.division[kDivisionCountRow];
        if (boundaries < 1 || boundaries > kMaxBoundaries) {
          r_.outcome = CalibrationOutcome::kProblem;
          r_.problem = Format(
              "準二次元不等流計算では分割断面境界のない断面の粗度係数は変えられません（距離標 %.3f）",
              static_cast<double>(section.header.kp));
          return false;
        }
        const int deepest = DeepestOrMiddle(section);
        int a = 1;
        for (int b = 1; b <= boundaries; ++b) {
          if (section.division[static_cast<size_t>(b)] <= deepest) a = b + 1;
        }
        main_[static_cast<size_t>(s)] = a;
      }
    }
    return true;
  }

  // Calibrates every reach from downstream with the samples marked used; false
  // when cancelled or a march could not start (the outcome says which).
  bool Pass() {
    double level = settings_.start.level;
    for (size_t j = 0; j < r_.reaches.size(); ++j) {
      ReachCalibration& reach = r_.reaches[j];
      const int from = MarchStart(r_.reaches, j, start_);
      const int index = static_cast<int>(j) + 1;
      const bool has_samples =
          std::any_of(r_.samples.begin(), r_.samples.end(),
                      [&](const MarkSample& s) { return s.used && s.reach == index; });
      reach.calibrated = has_samples;
      reach.trials = 0;
      std::vector<StandardStepRow> rows;
      if (has_samples) {
        if (!Search(reach, from, static_cast<float>(level), index, rows)) return false;
      } else {
        if (j > 0) {
          reach.n = r_.reaches[j - 1].n;
          SetReach(reach, reach.n);
        } else if (!work_) {
          // The first reach keeps the supplementary data's n, which must be there.
          for (int s = reach.first_section; s <= reach.last_section; ++s) {
            if (IsUnset(r_.roughness[static_cast<size_t>(s)])) {
              r_.outcome = CalibrationOutcome::kProblem;
              r_.problem =
                  "最も下流の区間に痕跡水位がなく、補完データに粗度係数のない断面があります";
              return false;
            }
          }
          reach.n = r_.roughness[static_cast<size_t>(reach.first_section)];
        } else {
          // The first reach keeps the division boundaries' n.
          reach.n = 0;
        }
        if (!March(from, reach.last_section, static_cast<float>(level), rows)) return false;
      }
      level = SectionLevel(rows, reach.last_section);
      if (std::isnan(level)) {
        r_.outcome = CalibrationOutcome::kProblem;
        r_.problem = Format("距離標 %.3f の水位が求まりません", reach.kp_to);
        return false;
      }
    }
    return true;
  }

  // The profile with the n found, from the starting section to the last reach's
  // end, and the samples' residuals on it.
  bool Profile() {
    r_.profile = MarchOver(start_, r_.reaches.back().last_section, settings_.start.level);
    if (!Checked(r_.profile)) return false;
    for (MarkSample& s : r_.samples) {
      if (s.reach == 0) continue;
      s.computed = LevelAt(r_.profile.rows, s.kp);
      if (std::fabs(s.Residual()) > settings_.outlier_distance) s.outlier = true;
    }
    for (size_t j = 0; j < r_.reaches.size(); ++j) {
      ReachCalibration& reach = r_.reaches[j];
      reach.samples = 0;
      reach.largest = 0;
      double sum = 0;
      for (const MarkSample& s : r_.samples) {
        if (s.reach != static_cast<int>(j) + 1 || !s.used) continue;
        ++reach.samples;
        sum += s.Residual() * s.Residual();
        if (std::fabs(s.Residual()) > std::fabs(reach.largest)) reach.largest = s.Residual();
      }
      reach.rms = reach.samples ? std::sqrt(sum / reach.samples) : 0.0;
    }
    return true;
  }

 private:
  void SetReach(const ReachCalibration& reach, float n) {
    for (int s = reach.first_section; s <= reach.last_section; ++s) {
      r_.roughness[static_cast<size_t>(s)] = n;
      r_.calibrated[static_cast<size_t>(s)] = n;
      if (work_) SetMainChannel(work_->section(s), main_[static_cast<size_t>(s)], n);
    }
  }

  // The main channel `a` takes n: the two boundary values that face it (its mean).
  static void SetMainChannel(Section& section, int a, float n) {
    const int boundaries = section.division[kDivisionCountRow];
    auto& left = a == 1 ? section.boundary[1][kRoughnessLeft]
                        : section.boundary[static_cast<size_t>(a - 1)][kRoughnessRight];
    auto& right = a == boundaries + 1
                      ? section.boundary[static_cast<size_t>(boundaries)][kRoughnessRight]
                      : section.boundary[static_cast<size_t>(a)][kRoughnessLeft];
    left = right = static_cast<double>(n);
  }

  float GridRoughness(int k) const { return static_cast<float>(k / grid_); }

  // The profile over sections `from`..`last` from `level` at `from`, by the method
  // asked for; the quasi-two-dimensional rows as the standard step's (level, KP).
  StandardStepResult MarchOver(int from, int last, double level) {
    return MarchInPieces(from, last, level, discharges_, [this](int a, int b, double at, float q) {
      return MarchPiece(a, b, at, q);
    });
  }

  StandardStepResult MarchPiece(int from, int last, double level, float discharge) {
    if (!work_) {
      return StandardStepOverSections(survey_, from, last, static_cast<float>(level), discharge,
                                      r_.roughness, nullptr);
    }
    ProgressReporter quiet;
    const Quasi2dResult q2 =
        Quasi2dOverSections(*work_, from, last, level, discharge, quiet, false);
    StandardStepResult result;
    result.discharge = discharge;
    for (const Quasi2dRow& row : q2.rows) {
      StandardStepRow r;
      r.kind = row.kind == Quasi2dRowKind::kStart ? StepRowKind::kStart : StepRowKind::kBalanced;
      r.section = row.section;
      r.kp = row.kp;
      r.level = row.level;
      r.bed = row.bed;
      r.bank = row.bank;
      r.reach = row.flow_distance;
      result.rows.push_back(r);
    }
    return result;
  }

  bool Checked(const StandardStepResult& march) {
    switch (march.outcome) {
      case StandardStepOutcome::kComplete: return true;
      case StandardStepOutcome::kCancelled: r_.outcome = CalibrationOutcome::kCancelled; break;
      case StandardStepOutcome::kNoStartingSection:
        r_.outcome = CalibrationOutcome::kNoStartingSection;
        break;
      case StandardStepOutcome::kNoStartingArea:
        r_.outcome = CalibrationOutcome::kNoStartingArea;
        break;
    }
    return false;
  }

  bool March(int from, int last, float level, std::vector<StandardStepRow>& rows) {
    if (progress_ && !progress_->Progress(std::min(trials_, expected_ - 1), expected_)) {
      r_.outcome = CalibrationOutcome::kCancelled;
      return false;
    }
    ++trials_;
    StandardStepResult march = MarchOver(from, last, level);
    if (!Checked(march)) return false;
    rows = std::move(march.rows);
    return true;
  }

  // The golden-section search of the reach's n on the grid of 0.0001 within the
  // bounds, closed by walking to a neighbour on the grid while it has less RMS, so
  // that the n found has no less RMS than either neighbour.
  bool Search(ReachCalibration& reach, int from, float level, int index,
              std::vector<StandardStepRow>& best_rows) {
    const int low_bound = static_cast<int>(std::ceil(settings_.n_low * grid_ - 1e-6));
    const int high_bound = static_cast<int>(std::floor(settings_.n_high * grid_ + 1e-6));
    std::map<int, double> rms;
    double best = std::numeric_limits<double>::infinity();
    int best_k = low_bound;
    bool stopped = false;
    auto f = [&](int k) {
      if (const auto it = rms.find(k); it != rms.end()) return it->second;
      SetReach(reach, GridRoughness(k));
      std::vector<StandardStepRow> rows;
      if (!March(from, reach.last_section, level, rows)) {
        stopped = true;
        return std::numeric_limits<double>::infinity();
      }
      ++reach.trials;
      const double value = RmsOn(rows, r_.samples, index);
      rms[k] = value;
      if (value < best || (value == best && k < best_k)) {
        best = value;
        best_k = k;
        best_rows = std::move(rows);
      }
      return value;
    };
    constexpr double kGolden = 0.3819660112501051;  // (3 - sqrt 5) / 2
    int a = low_bound, b = high_bound;
    while (b - a > 3 && !stopped) {
      const int c = a + static_cast<int>(std::lround(kGolden * (b - a)));
      const int d = b - static_cast<int>(std::lround(kGolden * (b - a)));
      if (f(c) <= f(d)) b = d;
      else a = c;
    }
    for (int k = a; k <= b && !stopped; ++k) f(k);
    // Walk on while a neighbour is better (a search misled by a flat or uneven RMS).
    for (bool moved = true; moved && !stopped;) {
      moved = false;
      const int k = best_k;
      if (k - 1 >= low_bound) f(k - 1);
      if (k + 1 <= high_bound) f(k + 1);
      moved = best_k != k;
    }
    if (stopped) return false;
    reach.n = GridRoughness(best_k);
    SetReach(reach, reach.n);
    return true;
  }

 public:
  int expected_ = 1;

 private:
  const Survey& survey_;
  const CalibrationSettings& settings_;
  const int start_;
  ProgressReporter* progress_;
  CalibrationResult& r_;
  int trials_ = 0;
  double grid_ = kStandardGrid;
  std::unique_ptr<Survey> work_;           // the quasi-two-dimensional march's sections
  std::array<int, kSectionSlots> main_{};  // main-channel subsection per section

 public:
  std::vector<float> discharges_;  // the flood's discharge per section slot
};

}  // namespace

CalibrationResult CalibrateRoughness(const Survey& survey, const FloodMarks& marks,
                                     const SectionRoughness& given,
                                     const CalibrationSettings& settings,
                                     ProgressReporter* progress) {
  CalibrationResult result;
  result.roughness = given;
  result.calibrated.fill(999.0f);
  result.profile.discharge = settings.start.discharge;
  const int start = FirstSectionAtOrAboveKp(survey, settings.start.kp);
  if (start == 0) {
    result.outcome = CalibrationOutcome::kNoStartingSection;
    return result;
  }
  if (!(settings.n_low > 0 && settings.n_high > settings.n_low)) {
    result.outcome = CalibrationOutcome::kProblem;
    result.problem = "粗度係数の範囲は０より大きい下限と、下限より大きい上限で指定して下さい";
    return result;
  }
  if (!BuildReaches(survey, start, settings.reach_bounds, result.reaches, result.problem)) {
    result.outcome = CalibrationOutcome::kProblem;
    return result;
  }
  result.samples = SamplesOf(marks, result.reaches);
  if (std::none_of(result.samples.begin(), result.samples.end(),
                   [](const MarkSample& s) { return s.used; })) {
    result.outcome = CalibrationOutcome::kProblem;
    result.problem = "計算する区間の中に痕跡水位がありません";
    return result;
  }

  Calibration calibration(survey, settings, start, progress, result);
  if (!SectionDischarges(survey, settings, start, result.reaches.back().last_section,
                         calibration.discharges_, result.problem)) {
    result.outcome = CalibrationOutcome::kProblem;
    return result;
  }
  if (!calibration.FindMainChannels()) return result;
  const int passes = settings.drop_outliers ? 2 : 1;
  calibration.expected_ = static_cast<int>(result.reaches.size()) * kTrialsPerReach * passes + 1;
  if (!calibration.Pass() || !calibration.Profile()) return result;
  if (settings.drop_outliers &&
      std::any_of(result.samples.begin(), result.samples.end(),
                  [](const MarkSample& s) { return s.used && s.outlier; })) {
    for (MarkSample& s : result.samples) s.used = s.used && !s.outlier;
    result.second_pass = true;
    if (!calibration.Pass() || !calibration.Profile()) return result;
  }
  if (progress) progress->Progress(calibration.expected_, calibration.expected_);
  return result;
}

double ReachRms(const Survey& survey, const CalibrationResult& result,
                const CalibrationSettings& settings, int reach, float n) {
  const int start = FirstSectionAtOrAboveKp(survey, settings.start.kp);
  const ReachCalibration& r = result.reaches[static_cast<size_t>(reach - 1)];
  const int from = MarchStart(result.reaches, static_cast<size_t>(reach - 1), start);
  auto roughness = std::make_unique<SectionRoughness>(result.roughness);
  for (int s = r.first_section; s <= r.last_section; ++s) (*roughness)[static_cast<size_t>(s)] = n;
  const double level =
      from == start ? settings.start.level : SectionLevel(result.profile.rows, from);
  std::vector<float> discharges;
  std::string problem;
  if (!SectionDischarges(survey, settings, start, r.last_section, discharges, problem)) {
    return std::nan("");
  }
  const StandardStepResult march =
      MarchInPieces(from, r.last_section, level, discharges, [&](int a, int b, double at, float q) {
        return StandardStepOverSections(survey, a, b, static_cast<float>(at), q, *roughness,
                                        nullptr);
      });
  return RmsOn(march.rows, result.samples, reach);
}

std::string FormatCalibrationTable(const CalibrationResult& result, const FloodMarks& marks,
                                   const CalibrationSettings& settings) {
  std::string text = settings.method == CalibrationMethod::kQuasi2d
                         ? "粗度係数の逆算（準二次元不等流計算、低水路の粗度係数）\r\n"
                         : "粗度係数の逆算（標準逐次計算法）\r\n";
  if (settings.discharge_ranges.empty()) {
    AppendFormat(text, "流量：%8.3fm3/s　出発断面の距離標：%8.3f　出発水位：%8.3fm\r\n",
                 static_cast<double>(settings.start.discharge),
                 static_cast<double>(settings.start.kp), static_cast<double>(settings.start.level));
  } else {
    AppendFormat(text, "流量：距離標の区間ごと　出発断面の距離標：%8.3f　出発水位：%8.3fm\r\n",
                 static_cast<double>(settings.start.kp), static_cast<double>(settings.start.level));
    for (const DischargeRange& r : settings.discharge_ranges) {
      AppendFormat(text, "　　距離標 %8.3f ～ %8.3f：%10.3fm3/s\r\n", r.from_kp, r.to_kp,
                   r.discharge);
    }
  }
  AppendFormat(text, "粗度係数の範囲：%6.4f～%6.4f　外れ値とする残差：%5.2fm%s\r\n", settings.n_low,
               settings.n_high, settings.outlier_distance,
               result.second_pass ? "（外れ値を除いて再計算）" : "");
  text += "\r\n";
  text += "区間,距離標(下流),距離標(上流),粗度係数,痕跡数, RMS(m),最大残差(m),備考\r\n";
  for (size_t j = 0; j < result.reaches.size(); ++j) {
    const ReachCalibration& r = result.reaches[j];
    AppendFormat(text, "%4d,%12.3f,%12.3f,%8.4f,%6d,%7.3f,%11.3f,", static_cast<int>(j + 1),
                 r.kp_from, r.kp_to, static_cast<double>(r.n), r.samples, r.rms, r.largest);
    if (!r.calibrated) {
      text += j > 0 ? "痕跡なし（下流区間の粗度係数）"
              : settings.method == CalibrationMethod::kQuasi2d
                  ? "痕跡なし（分割断面境界の粗度係数）"
                  : "痕跡なし（補完データの粗度係数）";
    }
    text += "\r\n";
  }
  text += "\r\n";
  text += "  距離標,岸  ,痕跡水位(m),計算水位(m),残差(m),区間,外れ値,備考\r\n";
  for (const MarkSample& s : result.samples) {
    AppendFormat(text, "%8.3f,%s,%11.3f,", s.kp, s.bank == Bank::kLeft ? "左岸" : "右岸",
                 s.observed);
    if (s.reach == 0) {
      text += "           ,       ,    ,      ,区間外";
    } else {
      AppendFormat(text, "%11.3f,%7.3f,%4d,%s,", s.computed, s.Residual(), s.reach,
                   s.outlier ? (s.used ? "  ○  " : " 除外 ") : "      ");
    }
    const std::string& note = marks.marks[s.mark].note;
    if (!note.empty()) text += (s.reach == 0 ? "　" : "") + note;
    text += "\r\n";
  }
  return text;
}

}  // namespace kawax
