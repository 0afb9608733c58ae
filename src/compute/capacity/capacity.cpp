/*
 * Computes the discharge capacity of a surveyed river. For each requested discharge a starting
 * level is found at the starting section, then one water-surface run per discharge is made by the
 * standard-step or the quasi-two-dimensional method on worker threads. Runs fill flat arrays, one
 * slice of section slots per run, so threads write disjoint memory. Each section's points are then
 * turned into the discharge it carries at its high-water level, crown and crown less freeboard, by
 * interpolating √Q linearly in the level or, where a bracket reaches an overtopped run, by the fit
 * Q = a(H + b)² of its within-bank runs. EvaluateDischargeCapacity checks the inputs, runs, then
 * evaluates.
 */
#include "compute/capacity/capacity.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

#include "base/printf.h"
#include "base/progress.h"
#include "compute/hydraulics/quasi2d_flow.h"
#include "compute/hydraulics/section_geometry.h"
#include "compute/hydraulics/uniform_flow.h"
#include "compute/output/survey_profile.h"
#include "formats/supplementary.h"
#include "model/section_queries.h"

namespace kawax {

// A single discharge applies at every KP; otherwise the first range holding kp wins, so
// overlapping ranges resolve by their order. Example: a range ending at 1.5 still matches a kp
// stored as 1.50004, since 1.50004 <= 1.50005.
std::optional<double> DesignDischarge::At(double kp) const {
  if (single) return single;
  for (const DesignRange& r : ranges) {
    // KPs are stored in single precision: a range typed to the metre still holds
    // the section stored at its end.
    const double slack = 5e-5;
    if (kp >= r.from_kp - slack && kp <= r.to_kp + slack) return r.discharge;
  }
  return std::nullopt;
}

// Each bound is exclusive: q = 499.9 gives 0.8, q = 500 gives 1.0, and every discharge from 10000
// up gives 2.0.
double FreeboardForDesign(double q) {
  if (q < 200) return 0.6;
  if (q < 500) return 0.8;
  if (q < 2000) return 1.0;
  if (q < 5000) return 1.2;
  if (q < 10000) return 1.5;
  return 2.0;
}

// Zero means the survey has no section; without a start KP the first section starts. The quasi-2D
// method passes kQuasi2dStartTolerance to the KP search, the standard-step method a tolerance of
// zero.
int CapacityStartSection(const Survey& survey, const CapacityRequest& request) {
  if (survey.section_count < 1) return 0;
  if (!request.start_kp) return 1;
  const double tolerance =
      request.method == CapacityMethod::kQuasi2d ? kQuasi2dStartTolerance : 0.0;
  return FirstSectionAtOrAboveKp(survey, *request.start_kp, tolerance);
}

namespace {

// Manning's level of the starting section for `q`: the level between the bed and
// the bank whose uniform discharge is q, by bisection (the discharge rises with
// the level). nullopt when even the bank carries less.
std::optional<double> UniformLevel(const Section& section, double q, float roughness,
                                   float slope_denominator) {
  const BedAndBankHeight bb = GetBedAndBankHeight(section);
  // The working section is built once at the bank height; each trial level only resets its level.
  auto work = std::make_unique<WorkingSection>();
  BuildWorkingSection(section, bb.bank, *work);
  const auto discharge_at = [&](double z) {
    SetWorkingLevel(*work, static_cast<float>(z));
    float area = 0, perimeter = 0;
    FlowAreaAndPerimeter(*work, area, perimeter);
    return static_cast<double>(UniformDischarge(area, perimeter, roughness, slope_denominator));
  };
  double low = bb.bed, high = bb.bank;
  // !(high > low) also rejects NaN heights; a bank that carries less than q means the level would
  // stand above it.
  if (!(high > low) || discharge_at(high) < q) return std::nullopt;
  // The bracket halves until it is under 1e-5: from a 10 m bracket that takes 20 steps, well under
  // the cap of 100.
  for (int i = 0; i < 100 && high - low > 1e-5; ++i) {
    // Too little discharge at mid means the level lies higher, so mid becomes the lower bound;
    // otherwise the upper.
    const double mid = 0.5 * (low + high);
    (discharge_at(mid) < q ? low : high) = mid;
  }
  return 0.5 * (low + high);
}

// Only a neighbouring pair whose discharges rise around q matches, and the first such pair wins.
// Example: rows (100, 2.0) and (300, 3.0) with q = 200 give t = 0.5 and level 2.5. A one-row table
// matches only its own discharge, to within 1e-9.
std::optional<double> TableLevel(const std::vector<StartLevelPoint>& table, double q) {
  if (table.empty()) return std::nullopt;
  if (table.size() == 1) {
    return std::abs(table[0].discharge - q) <= 1e-9 ? std::optional(table[0].level) : std::nullopt;
  }
  for (size_t i = 0; i + 1 < table.size(); ++i) {
    const StartLevelPoint& a = table[i];
    const StartLevelPoint& b = table[i + 1];
    if (q >= a.discharge && q <= b.discharge) {
      const double t = (q - a.discharge) / (b.discharge - a.discharge);
      return a.level + t * (b.level - a.level);
    }
  }
  return std::nullopt;
}

// %g keeps discharges short in messages: 500 prints as 500, 1250.5 as 1250.5.
std::string DischargeText(double q) { return Format("%g", q); }

}  // namespace

// One starting level per requested discharge, in the request's order, all at the same starting
// section. The first discharge that gets no level stops the whole request with a message and
// nullopt.
std::optional<std::vector<double>> StartLevels(const Survey& survey,
                                               const SectionRoughness& roughness,
                                               const CapacityRequest& request,
                                               std::string& message) {
  const int start = CapacityStartSection(survey, request);
  if (start == 0) {
    message = "出発断面がありません";
    return std::nullopt;
  }
  const Section& section = survey.section(start);
  const BedAndBankHeight bb = GetBedAndBankHeight(section);
  std::vector<double> levels;
  levels.reserve(request.discharges.size());
  for (const double q : request.discharges) {
    std::optional<double> level;
    switch (request.start_rule) {
      case StartRule::kUniform: {
        // Roughness is indexed by section number, as `start` is.
        const float n = roughness[static_cast<size_t>(start)];
        // Zero, negative and unset roughness all stop the uniform rule, since Manning's discharge
        // needs a positive n.
        if (!(n > 0.0f) || IsUnset(n)) {
          message = Format(
              "出発断面（距離標 %.3f）の粗度係数が補完データにないため、等流水位を"
              "求められません",
              static_cast<double>(section.header.kp));
          return std::nullopt;
        }
        level = UniformLevel(section, q, n, static_cast<float>(request.slope_denominator));
        if (!level) {
          message = Format(
              "流量 %s m3/s の等流水位が出発断面（距離標 %.3f）の堤防高 %.3f m "
              "を超えます",
              DischargeText(q).c_str(), static_cast<double>(section.header.kp),
              static_cast<double>(bb.bank));
          return std::nullopt;
        }
        break;
      }
      case StartRule::kTable:
        level = TableLevel(request.start_table, q);
        if (!level) {
          message = Format("流量 %s m3/s が出発水位表の流量の範囲外です", DischargeText(q).c_str());
          return std::nullopt;
        }
        break;
      case StartRule::kFixedLevel: level = request.start_level; break;
      case StartRule::kCritical: {
        const std::optional<float> critical = SectionCriticalLevel(section, static_cast<float>(q));
        if (!critical) {
          message = Format("流量 %s m3/s の限界水位が出発断面（距離標 %.3f）に求まりません",
                           DischargeText(q).c_str(), static_cast<double>(section.header.kp));
          return std::nullopt;
        }
        level = *critical;
        break;
      }
    }
    // Whatever the rule, the level must stand above the deepest bed; the negated comparison also
    // catches NaN.
    if (!(*level > bb.bed)) {
      message = Format(
          "流量 %s m3/s の出発水位 %.3f m が出発断面（距離標 %.3f）の最深河床高 "
          "%.3f m 以下です",
          DischargeText(q).c_str(), *level, static_cast<double>(section.header.kp),
          static_cast<double>(bb.bed));
      return std::nullopt;
    }
    levels.push_back(*level);
  }
  return levels;
}

namespace {

// The progress one run reports to: only whether the runs were cancelled.
class CancelFlag final : public ProgressReporter {
 public:
  explicit CancelFlag(const std::atomic<bool>& cancelled) : cancelled_(cancelled) {}
  // Returning false asks the computation to stop; the counts are ignored because the main thread
  // reports progress itself.
  bool Progress(long long, long long) override {
    return !cancelled_.load(std::memory_order_relaxed);
  }

 private:
  const std::atomic<bool>& cancelled_;
};

// One run: its levels and marks into the run's slice of `runs`. False when it was
// cancelled or found no table (the message then in `message`).
bool RunOne(const Survey& survey, const SectionRoughness& roughness, CapacityMethod method,
            double kp, double discharge, double start_level, CancelFlag& cancel, float* levels,
            RunMark* marks, std::string& message) {
  // Each row writes its section's level and mark into the slice; sections with no row keep the
  // caller's level 0 and kNotReached.
  if (method == CapacityMethod::kStandardStep) {
    const FlowConditions conditions{static_cast<float>(kp), static_cast<float>(start_level),
                                    static_cast<float>(discharge)};
    const StandardStepResult result = StandardStepTable(survey, conditions, roughness, &cancel);
    if (result.outcome == StandardStepOutcome::kNoStartingArea) {
      message = Format("流量 %s m3/s の出発水位では出発断面の河積がゼロです",
                       DischargeText(discharge).c_str());
      return false;
    }
    for (const StandardStepRow& r : result.rows) {
      // Sections are numbered from 1, so section 1 is slot 0 of the slice.
      const size_t i = static_cast<size_t>(r.section - 1);
      levels[i] = static_cast<float>(r.level);
      switch (r.kind) {
        case StepRowKind::kSkipped: marks[i] = RunMark::kSkipped; break;
        case StepRowKind::kCriticalLevel: marks[i] = RunMark::kCritical; break;
        case StepRowKind::kStart:
        case StepRowKind::kBalanced:
          // Start and balanced rows both carry a computed level, marked by whether it stays within
          // the banks.
          marks[i] = r.WithinBanks() ? RunMark::kWithinBanks : RunMark::kOverBank;
          break;
      }
    }
    // An incomplete table still leaves the rows it made in the slice.
    return result.outcome == StandardStepOutcome::kComplete;
  }
  const Quasi2dConditions conditions{kp, start_level, discharge};
  const std::optional<Quasi2dResult> result =
      QuasiTwoDimensionalFlowRows(survey, conditions, cancel);
  // No result gives false with no message, which the caller does not count as a failure.
  if (!result) return false;
  for (const Quasi2dRow& r : result->rows) {
    const size_t i = static_cast<size_t>(r.section - 1);
    // A millimetre row leaves its level out and marks the section stopped, which SectionRunPoints
    // then skips.
    if (r.kind == Quasi2dRowKind::kMillimetre) {
      marks[i] = RunMark::kStopped;
      continue;
    }
    levels[i] = static_cast<float>(r.level);
    switch (r.mark) {
      case Quasi2dMark::kWithinBanks: marks[i] = RunMark::kWithinBanks; break;
      case Quasi2dMark::kIndeterminate: marks[i] = RunMark::kIndeterminate; break;
      case Quasi2dMark::kOverBank: marks[i] = RunMark::kOverBank; break;
    }
  }
  return !result->cancelled;
}

}  // namespace

// Up to `threads` workers (0 meaning the hardware's concurrency) each pull the next run index from
// an atomic counter and write run r's slice at offset r × sections. The first run message cancels
// the rest and gives nullopt with that message; a cancel from the progress returns the runs made
// so far with `cancelled` set.
std::optional<CapacityRuns> RunCapacityDischarges(const Survey& survey,
                                                  const SectionRoughness& roughness,
                                                  const CapacityRequest& request,
                                                  ProgressReporter* progress, std::string& message,
                                                  unsigned threads) {
  auto start_levels = StartLevels(survey, roughness, request, message);
  if (!start_levels) return std::nullopt;

  CapacityRuns runs;
  runs.discharges = request.discharges;
  runs.start_levels = std::move(*start_levels);
  // A negative section count is taken as zero so the array sizes cannot go negative.
  runs.sections = std::max(survey.section_count, 0);
  runs.start_section = CapacityStartSection(survey, request);
  const size_t count = runs.discharges.size();
  runs.levels.assign(count * static_cast<size_t>(runs.sections), 0.0f);
  runs.marks.assign(count * static_cast<size_t>(runs.sections), RunMark::kNotReached);

  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  // No more threads than runs: 3 discharges on 8 cores start 3 workers.
  threads = static_cast<unsigned>(std::min<size_t>(threads, count));

  std::atomic<size_t> next{0};
  std::atomic<bool> cancelled{false};
  std::mutex mutex;
  std::condition_variable changed;
  size_t done = 0;
  unsigned active = threads;
  std::string failure;
  // StartLevels succeeded, so start_section names a real section and every run starts at its KP.
  const double kp = survey.section(runs.start_section).header.kp;

  const auto work = [&] {
    CancelFlag cancel(cancelled);
    for (;;) {
      // fetch_add hands each index to exactly one worker; past the count, or once cancelled, the
      // worker leaves its loop.
      const size_t r = next.fetch_add(1);
      if (r >= count || cancelled.load()) break;
      const size_t offset = r * static_cast<size_t>(runs.sections);
      std::string run_message;
      // A run that cannot get its memory stops them all with a message; an
      // exception must not leave a thread, which would end the program.
      try {
        // The return value is not used: only a non-empty run message stops the other runs.
        RunOne(survey, roughness, request.method, kp, runs.discharges[r], runs.start_levels[r],
               cancel, runs.levels.data() + offset, runs.marks.data() + offset, run_message);
      } catch (const std::bad_alloc&) {
        run_message = "メモリが足りません";
      }
      // Only the first message is kept; the same lock guards `done` and `active`, which the main
      // thread reads.
      std::lock_guard lock(mutex);
      if (!run_message.empty() && failure.empty()) {
        failure = run_message;
        cancelled = true;
      }
      ++done;
      changed.notify_one();
    }
    // The last worker to leave brings `active` to zero, which ends the main thread's loop.
    std::lock_guard lock(mutex);
    --active;
    changed.notify_one();
  };

  // The progress hears of the start before any run, so that a user interface shows
  // it (and its cancel button) however quickly the runs then finish.
  if (progress && !progress->Progress(0, static_cast<long long>(count))) {
    runs.cancelled = true;
    return runs;
  }
  {
    std::vector<std::jthread> workers;
    workers.reserve(threads);
    for (unsigned t = 0; t < threads; ++t) workers.emplace_back(work);
    // The progress is told on this thread only: a user interface may answer it
    // from its own event loop.
    std::unique_lock lock(mutex);
    // The main thread wakes on a notify or every 50 ms; the lock is dropped around Progress so
    // workers can record their runs meanwhile.
    while (active > 0) {
      const size_t now = done;
      lock.unlock();
      // Once cancelled, by a failure or by the user, the progress is not asked again.
      if (progress && !cancelled.load() &&
          !progress->Progress(static_cast<long long>(now), static_cast<long long>(count))) {
        cancelled = true;
        runs.cancelled = true;
      }
      lock.lock();
      if (active > 0) changed.wait_for(lock, std::chrono::milliseconds(50));
    }
  }  // the workers join here
  // A run's failure wins over a user's cancel: its message is returned instead of the partial
  // runs.
  if (!failure.empty()) {
    message = failure;
    return std::nullopt;
  }
  return runs;
}

// One point per run that left section s a level to use, in run order; runs that never reached the
// section or stopped at it are left out.
std::vector<SectionRunPoint> SectionRunPoints(const CapacityRuns& runs, int s) {
  std::vector<SectionRunPoint> points;
  for (size_t r = 0; r < runs.discharges.size(); ++r) {
    const RunMark mark = runs.Mark(r, s);
    if (mark == RunMark::kNotReached || mark == RunMark::kStopped) continue;
    points.push_back({runs.discharges[r], runs.Level(r, s), mark});
  }
  return points;
}

namespace {

// The points whose level is a computed or a bank level; a skipped section's level
// is only the top of its search and says nothing.
bool HasLevel(RunMark mark) {
  return mark == RunMark::kWithinBanks || mark == RunMark::kOverBank ||
         mark == RunMark::kCritical || mark == RunMark::kIndeterminate;
}

// √Q linear in the level between two runs: the local form of Q = a (H + b)^2.
double InterpolateDischarge(const SectionRunPoint& lo, const SectionRunPoint& hi, double level) {
  // Equal or falling levels give the lower run's discharge instead of dividing by zero. Example:
  // lo (100, 2.0), hi (400, 3.0), level 2.5: t = 0.5, √Q = 10 + 0.5 × (20 − 10) = 15, Q = 225.
  if (!(hi.level > lo.level)) return lo.discharge;
  const double t = (level - lo.level) / (hi.level - lo.level);
  const double root =
      std::sqrt(lo.discharge) + t * (std::sqrt(hi.discharge) - std::sqrt(lo.discharge));
  return root * root;
}

// Levels are computed to 0.1 mm; a fall smaller than a millimetre is the search's
// tolerance, not a falling level.
constexpr double kLevelTolerance = 0.001;

}  // namespace

// Only ○ points count; fewer than two, all at one level, or a slope that does not rise give no
// fit. Example: (100, 2.0) and (400, 3.0) give c1 = 10, b = (15 − 25) / 10 = −1 and a = 100, so Q
// = 100 (H − 1)², which returns 100 at H = 2.
std::optional<RatingFit> FitRating(const std::vector<SectionRunPoint>& points) {
  // Least squares of √Q on H: √Q = c1 H + c0, so a = c1² and b = c0 / c1.
  double n = 0, sx = 0, sy = 0;
  for (const SectionRunPoint& p : points) {
    if (p.mark != RunMark::kWithinBanks) continue;
    n += 1;
    sx += p.level;
    sy += std::sqrt(p.discharge);
  }
  if (n < 2) return std::nullopt;
  const double mx = sx / n, my = sy / n;
  double sxx = 0, sxy = 0;
  for (const SectionRunPoint& p : points) {
    if (p.mark != RunMark::kWithinBanks) continue;
    sxx += (p.level - mx) * (p.level - mx);
    sxy += (p.level - mx) * (std::sqrt(p.discharge) - my);
  }
  if (!(sxx > 0)) return std::nullopt;
  const double c1 = sxy / sxx;
  if (!(c1 > 0)) return std::nullopt;
  RatingFit fit;
  fit.a = c1 * c1;
  fit.b = (my - c1 * mx) / c1;
  fit.runs = static_cast<int>(n);
  for (const SectionRunPoint& p : points) {
    if (p.mark != RunMark::kWithinBanks) continue;
    // A level below −b would give a negative head, so the head is held at zero.
    const double head = std::max(p.level + fit.b, 0.0);
    const double q = fit.a * head * head;
    // The residual is relative: a fitted 110 against a run of 100 counts as 0.1.
    fit.largest_residual = std::max(fit.largest_residual, std::abs(q - p.discharge) / p.discharge);
  }
  return fit;
}

namespace {

// The fit of the last few ○ runs up to `discharge`: a section's rating bends
// where the water spreads over a floodplain, and the runs nearest the bank say
// best how the level goes on rising towards it.
std::optional<RatingFit> NearFit(const std::vector<SectionRunPoint>& all, double discharge) {
  constexpr size_t kNearRuns = 4;
  std::vector<SectionRunPoint> near;
  for (const SectionRunPoint& p : all) {
    if (p.mark == RunMark::kWithinBanks && p.discharge <= discharge) near.push_back(p);
  }
  // Only the last four kept, in run order, are fitted; fewer than two leave no fit.
  if (near.size() > kNearRuns) near.erase(near.begin(), near.end() - kNearRuns);
  return FitRating(near);
}

}  // namespace

// Looks among the runs with a usable level for the first whose level reaches `level`, and reads
// the discharge between it and the run before. When there is no such pair, flags say why: above
// every run, overtopped below it, or below the smallest run.
Capacity CapacityAtLevel(const std::vector<SectionRunPoint>& all,
                         const std::optional<RatingFit>& fit, double level) {
  Capacity c;
  std::vector<SectionRunPoint> points;
  for (const SectionRunPoint& p : all) {
    if (HasLevel(p.mark)) points.push_back(p);
  }
  if (points.empty()) return c;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    // A fall of more than a millimetre between consecutive runs is flagged, but the search still
    // goes on.
    if (points[i + 1].level < points[i].level - kLevelTolerance) c.flags |= kNotRising;
  }
  size_t j = 0;
  while (j < points.size() && points[j].level < level) ++j;
  if (j == points.size()) {
    // Overtopped runs stand at the bank: a level above it is never reached, the
    // water spills first.
    const bool overtops = std::any_of(points.begin(), points.end(), [](const SectionRunPoint& p) {
      return p.mark == RunMark::kOverBank;
    });
    c.flags |= overtops ? kOvertopsBelow : kAboveLargestRun;
    return c;
  }
  // The smallest run already reaches `level`, so no run lies below it to bound the discharge.
  if (j == 0) {
    c.flags |= kBelowSmallestRun;
    return c;
  }
  const SectionRunPoint& lo = points[j - 1];
  const SectionRunPoint& hi = points[j];
  // Skipped runs are not in `points`, so all runs are searched for a critical or skipped run among
  // the bracket's discharges.
  const bool odd = [&] {
    for (const SectionRunPoint& p : all) {
      const bool between = p.discharge >= lo.discharge && p.discharge <= hi.discharge;
      if (between && (p.mark == RunMark::kCritical || p.mark == RunMark::kSkipped)) return true;
    }
    return false;
  }();
  if (odd) c.flags |= kBracketCritical;
  if (hi.mark == RunMark::kOverBank) {
    // The level of an overtopped run is the bank height, not a computed level:
    // the discharge that reaches `level` comes from the ○ runs' fit, and lies
    // between the two runs' discharges.
    c.flags |= kBracketOverBank;
    // The fit of the ○ runs up to lo's discharge, or the section's whole fit when those give none.
    const std::optional<RatingFit> near = NearFit(all, lo.discharge);
    const std::optional<RatingFit>& used = near ? near : fit;
    // A level at or below −b leaves no positive head to give a discharge.
    if (!used || !(level + used->b > 0)) {
      c.flags |= kNoFit;
      return c;
    }
    const double q = used->a * (level + used->b) * (level + used->b);
    // Clamping keeps the answer within the bracket: a fitted 520 between runs of 400 and 500 gives
    // 500.
    c.discharge = std::clamp(q, lo.discharge, hi.discharge);
    return c;
  }
  c.discharge = InterpolateDischarge(lo, hi, level);
  return c;
}

// The reverse of CapacityAtLevel: the level a discharge reaches, nullopt outside the runs'
// discharges, with over_bank set when the level returned is a bank height.
std::optional<double> LevelAtDischarge(const std::vector<SectionRunPoint>& all, double discharge,
                                       bool& over_bank) {
  over_bank = false;
  std::vector<SectionRunPoint> points;
  for (const SectionRunPoint& p : all) {
    if (HasLevel(p.mark)) points.push_back(p);
  }
  if (points.empty() || discharge < points.front().discharge ||
      discharge > points.back().discharge) {
    return std::nullopt;
  }
  for (const SectionRunPoint& p : points) {
    if (p.discharge == discharge) {
      over_bank = p.mark == RunMark::kOverBank;
      return p.level;
    }
  }
  // The exact matches have returned, so the discharge lies strictly between the first and last
  // points and the loop stops inside the vector.
  size_t j = 1;
  while (points[j].discharge < discharge) ++j;
  const SectionRunPoint& lo = points[j - 1];
  const SectionRunPoint& hi = points[j];
  // Above an overtopped run the section has already spilled.
  if (lo.mark == RunMark::kOverBank) {
    over_bank = true;
    return lo.level;
  }
  if (hi.mark == RunMark::kOverBank) {
    // Between a run within the banks and one over them: the fit of the ○ runs
    // tells where the level stands; without one the section counts as overtopped.
    const std::optional<RatingFit> fit = NearFit(all, lo.discharge);
    if (!fit) {
      over_bank = true;
      return hi.level;
    }
    // Inverts Q = a (H + b)²: with a = 100 and b = −1, Q = 225 gives H = 1.5 + 1 = 2.5.
    const double h = std::sqrt(discharge / fit->a) - fit->b;
    if (h >= hi.level) {
      over_bank = true;
      return hi.level;
    }
    // A fitted level below lo's computed level is raised to it.
    return std::max(h, lo.level);
  }
  // √Q linear in the level, as InterpolateDischarge takes it, solved here for the level.
  const double t = (std::sqrt(discharge) - std::sqrt(lo.discharge)) /
                   (std::sqrt(hi.discharge) - std::sqrt(lo.discharge));
  return lo.level + t * (hi.level - lo.level);
}

// 'A' when the design level is over the bank or above the crown, 'B' when the crown stands less
// than the freeboard above it, 0 otherwise or when the level or crown is missing. Example: crown
// 10.0, level 9.5, freeboard 0.8: 0.5 < 0.8 gives 'B'.
char LeveeRank(std::optional<double> level, bool over_bank, std::optional<double> crown,
               std::optional<double> freeboard) {
  if (over_bank) return 'A';
  if (!level || !crown) return 0;
  if (*level > *crown) return 'A';
  if (freeboard && *crown - *level < *freeboard) return 'B';
  return 0;
}

namespace {

std::optional<double> Value(double v) {
  return chart::IsMissing(v) ? std::nullopt : std::optional(v);
}

}  // namespace

// One row per profile section: its bed, HWL, crown (the lower bank, or the one bank present),
// design discharge and freeboard, then the discharges its runs give at the HWL, the crown and the
// crown less freeboard. Design checks use the HWL's discharge and the level the design discharge
// reaches.
CapacityEvaluation EvaluateCapacity(const Survey& survey, const CapacityRuns& runs,
                                    const std::array<float, kSectionSlots>& high_water,
                                    const CapacityRequest& request) {
  CapacityEvaluation e;
  if (!runs.discharges.empty()) {
    e.smallest_discharge = runs.discharges.front();
    e.largest_discharge = runs.discharges.back();
  }
  const SurveyProfile profile = ComputeSurveyProfile(survey, nullptr);
  e.rows.reserve(profile.sections.size());
  for (size_t i = 0; i < profile.sections.size(); ++i) {
    CapacityRow row;
    row.section = profile.sections[i];
    row.kp = profile.kp[i];
    row.bed = Value(profile.deepest_bed[i]);
    // High-water levels are indexed by section number, not by profile position.
    const float hwl = high_water[static_cast<size_t>(row.section)];
    if (!IsUnset(hwl)) row.high_water = hwl;
    const auto left = Value(profile.left_bank[i]);
    const auto right = Value(profile.right_bank[i]);
    if (left && right) {
      row.crown = std::min(*left, *right);
    } else {
      row.crown = left ? left : right;
    }
    row.design = request.design.At(row.kp);
    // A freeboard given in the request wins over one derived from the design discharge.
    if (request.freeboard) {
      row.freeboard = request.freeboard;
    } else if (row.design) {
      row.freeboard = FreeboardForDesign(*row.design);
    }
    if (row.crown && row.freeboard) row.crown_less_freeboard = *row.crown - *row.freeboard;

    const std::vector<SectionRunPoint> points = SectionRunPoints(runs, row.section);
    row.reached = !points.empty();
    if (row.reached) {
      row.fit = FitRating(points);
      if (row.high_water) row.at_high_water = CapacityAtLevel(points, row.fit, *row.high_water);
      if (row.crown) row.at_crown = CapacityAtLevel(points, row.fit, *row.crown);
      if (row.crown_less_freeboard) {
        row.at_crown_less_freeboard = CapacityAtLevel(points, row.fit, *row.crown_less_freeboard);
      }
      if (row.design) {
        const Capacity& c = row.at_high_water;
        if (c.discharge) {
          // Example: 900 m3/s at the HWL against a design of 1000 gives ratio 0.9 and a deficient
          // section.
          row.ratio = *c.discharge / *row.design;
          row.deficient = *c.discharge < *row.design;
        } else if (c.flags & kBelowSmallestRun) {
          // The HWL is reached by less than the smallest run, so a design at or above that
          // smallest discharge is deficient.
          row.deficient = e.smallest_discharge <= *row.design;
        } else if (c.flags & kOvertopsBelow) {
          // The section spills below its HWL: it carries at most the smallest
          // discharge that overtops it.
          for (const SectionRunPoint& p : points) {
            // Points follow run order, so this is the first overtopping run.
            if (p.mark == RunMark::kOverBank) {
              row.deficient = p.discharge <= *row.design;
              break;
            }
          }
        }
        row.design_level = LevelAtDischarge(points, *row.design, row.design_over_bank);
        // A margin only for a computed level; an over-bank level is only the bank height.
        if (row.design_level && row.crown && !row.design_over_bank) {
          row.margin = *row.crown - *row.design_level;
        }
        row.rank = LeveeRank(row.design_level, row.design_over_bank, row.crown, row.freeboard);
      }
    }
    e.rows.push_back(row);
  }
  return e;
}

// Checks that some section has an HWL and that there are discharges, then runs and evaluates. A
// failure leaves its reason in `message`; a user's cancel gives nullopt with `message` empty.
std::optional<CapacityOutcome> EvaluateDischargeCapacity(const Survey& survey,
                                                         const SupplementaryData& supplementary,
                                                         const CapacityRequest& request,
                                                         ProgressReporter* progress,
                                                         std::string& message, unsigned threads) {
  message.clear();
  bool any_high_water = false;
  for (int s = 1; s <= survey.section_count; ++s) {
    any_high_water = any_high_water || !IsUnset(supplementary.high_water[static_cast<size_t>(s)]);
  }
  if (!any_high_water) {
    message = "補完データのどの断面にも計画高水位がありません。流下能力を評価できません";
    return std::nullopt;
  }
  if (request.discharges.empty()) {
    message = "計算する流量がありません";
    return std::nullopt;
  }
  std::optional<CapacityRuns> runs =
      RunCapacityDischarges(survey, supplementary.roughness, request, progress, message, threads);
  if (!runs || runs->cancelled) return std::nullopt;
  CapacityOutcome outcome;
  outcome.evaluation = EvaluateCapacity(survey, *runs, supplementary.high_water, request);
  outcome.runs = std::move(*runs);
  return outcome;
}

}  // namespace kawax
