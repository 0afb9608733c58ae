/*
 * Renders a capacity evaluation as a CSV table, a summary of deficient sections and three charts.
 * The table writes one heading row from kColumns, then one row per section; each numeric cell is
 * padded to the byte width of its heading, and a free-text note column built from the capacity
 * flags comes last. The profile charts draw each section's value as a flat step reaching halfway
 * to its neighbours, and break the line where a value is missing. RatingChart instead plots one
 * section's run levels against discharge, with the fitted curve. CapacityRowAtKp finds the row
 * nearest a KP.
 */
#include "compute/capacity/capacity_output.h"

#include <algorithm>
#include <cmath>

#include "base/printf.h"
#include "compute/output/survey_profile.h"

namespace kawax {
namespace {

// A precision of -1 marks a text column written by PutText, and -2 a number written with %g.
struct Column {
  const char* heading;  // its cp932 bytes set the column's width
  int precision;
};

// The columns of the table, in order; the notes come last, unpadded.
constexpr Column kColumns[] = {
    {"　距離標", 3},          // 0 KP
    {"最深河床高", 3},        // 1
    {"計画高水位", 3},        // 2 HWL
    {"　堤防高", 3},          // 3 crown
    {"　余裕高", 2},          // 4
    {"堤防高-余裕高", 3},     // 5
    {"流下能力(HWL)", 1},     // 6
    {"流下能力(堤防高)", 1},  // 7
    {"流下能力(余裕高)", 1},  // 8 at crown less freeboard
    {"計画高水流量", 1},      // 9
    {"　能力比", 3},          // 10 capacity at HWL / design
    {"不足", -1},             // 11
    {"計画流量時水位", 3},    // 12
    {"堤防高との差", 3},      // 13
    {"評価", -1},             // 14 A / B
    {"　　　係数a", -2},      // 15 a of Q = a(H+b)^2
    {"　　係数b", 3},         // 16
    {"最大残差", 3},          // 17 largest relative residual
};

int Width(const Column& c) { return static_cast<int>(std::string(c.heading).size()); }

// An absent value becomes blanks of the full width, so later columns stay aligned; a value wider
// than its heading is not cut, and that row then runs wider.
void Put(std::string& out, const Column& c, const std::optional<double>& v) {
  const int width = Width(c);
  if (v) {
    // The rating coefficient a can take any scale, so it gets six significant digits instead of a
    // fixed count of decimals.
    if (c.precision == -2) {
      AppendFormat(out, "%*.6g,", width, *v);
    } else {
      AppendFormat(out, "%*.*f,", width, c.precision, *v);
    }
  } else {
    out.append(static_cast<size_t>(width), ' ');
    out += ',';
  }
}

// Right-aligns the text; text longer than the heading gets no padding.
void PutText(std::string& out, const Column& c, const std::string& text) {
  const int width = Width(c);
  out.append(static_cast<size_t>(std::max(0, width - static_cast<int>(text.size()))), ' ');
  out += text;
  out += ',';
}

// Appends "level：text" for each set flag, in the order of kTexts, joined by full-width spaces;
// kNotRising is left to Notes so that it appears once per row.
void AddFlags(std::string& notes, const char* level, const Capacity& c) {
  const struct {
    unsigned flag;
    const char* text;
  } kTexts[] = {
      {kAboveLargestRun, "＞Qmax"},
      {kBelowSmallestRun, "＜Qmin"},
      {kBracketOverBank, "×の流量を挟むため近似式による"},
      {kBracketCritical, "限界水深又はスキップの流量を挟む"},
      {kNoFit, "近似式が求まらない"},
      {kOvertopsBelow, "評価水位より低い堤防高で越水"},
  };
  for (const auto& t : kTexts) {
    if (!(c.flags & t.flag)) continue;
    if (!notes.empty()) notes += "　";
    notes += level;
    notes += "：";
    notes += t.text;
  }
}

std::string Notes(const CapacityRow& row) {
  // A section no run reached gets only this note, with no flag notes.
  if (!row.reached) return "計算範囲外";
  std::string notes;
  AddFlags(notes, "HWL", row.at_high_water);
  AddFlags(notes, "堤防高", row.at_crown);
  AddFlags(notes, "余裕高", row.at_crown_less_freeboard);
  // kNotRising is combined over all three levels so that it is noted once, however many levels
  // carry it.
  const unsigned all =
      row.at_high_water.flags | row.at_crown.flags | row.at_crown_less_freeboard.flags;
  if (all & kNotRising)
    notes += notes.empty() ? "流量とともに水位が上がらない" : "　流量とともに水位が上がらない";
  if (row.design_over_bank) notes += notes.empty() ? "計画流量で越水" : "　計画流量で越水";
  return notes;
}

}  // namespace

// Each line ends with CRLF; each cell ends with a comma, so the notes are the last field.
std::string FormatCapacityTable(const CapacityEvaluation& e) {
  std::string out;
  for (const Column& c : kColumns) {
    out += c.heading;
    out += ',';
  }
  out += "注記\r\n";
  for (const CapacityRow& row : e.rows) {
    const Column* c = kColumns;
    Put(out, c[0], row.kp);
    Put(out, c[1], row.bed);
    Put(out, c[2], row.high_water);
    Put(out, c[3], row.crown);
    Put(out, c[4], row.freeboard);
    Put(out, c[5], row.crown_less_freeboard);
    Put(out, c[6], row.at_high_water.discharge);
    Put(out, c[7], row.at_crown.discharge);
    Put(out, c[8], row.at_crown_less_freeboard.discharge);
    Put(out, c[9], row.design);
    Put(out, c[10], row.ratio);
    PutText(out, c[11], row.deficient ? "＊" : "");
    // The level is left blank when a run bracketing the design discharge overtops;
    // DesignLevelChart draws the crown there instead.
    Put(out, c[12], row.design_over_bank ? std::nullopt : row.design_level);
    Put(out, c[13], row.margin);
    PutText(out, c[14], row.rank ? std::string(1, row.rank) : "");
    Put(out, c[15], row.fit ? std::optional(row.fit->a) : std::nullopt);
    Put(out, c[16], row.fit ? std::optional(row.fit->b) : std::nullopt);
    Put(out, c[17], row.fit ? std::optional(row.fit->largest_residual) : std::nullopt);
    out += Notes(row);
    out += "\r\n";
  }
  return out;
}

// Consecutive deficient rows, by row order and not by KP distance, are merged: deficient rows 2,
// 3, 4 and 7 give one KP span "(3 断面)" and one single KP, 4 sections in total.
std::string DeficientSectionsText(const CapacityEvaluation& e, bool design_given) {
  // Empty without a design discharge, unlike the "none deficient" sentence returned below.
  if (!design_given) return {};
  std::string list;
  int sections = 0;
  for (size_t i = 0; i < e.rows.size();) {
    if (!e.rows[i].deficient) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j + 1 < e.rows.size() && e.rows[j + 1].deficient) ++j;
    const int n = static_cast<int>(j - i + 1);
    sections += n;
    if (n == 1) {
      AppendFormat(list, "　距離標 %.3f\r\n", e.rows[i].kp);
    } else {
      AppendFormat(list, "　距離標 %.3f～%.3f（%d 断面）\r\n", e.rows[i].kp, e.rows[j].kp, n);
    }
    i = j + 1;
  }
  if (sections == 0) return "計画高水位での流下能力が計画高水流量に満たない断面はありません\r\n";
  return Format("計画高水位での流下能力が計画高水流量に満たない断面：%d 断面\r\n", sections) + list;
}

namespace {

using chart::kMissing;

// The x span each section's step covers: from the midpoint with the section
// before to the midpoint with the one after (the ends at the first and last KP).
std::vector<std::pair<double, double>> StepSpans(const CapacityEvaluation& e) {
  // For KPs 0, 1 and 3 the spans are [0, 0.5], [0.5, 2] and [2, 3]; a single row gets a span of
  // zero length.
  std::vector<std::pair<double, double>> spans(e.rows.size());
  for (size_t i = 0; i < e.rows.size(); ++i) {
    const double kp = e.rows[i].kp;
    spans[i].first = i == 0 ? kp : 0.5 * (e.rows[i - 1].kp + kp);
    spans[i].second = i + 1 == e.rows.size() ? kp : 0.5 * (kp + e.rows[i + 1].kp);
  }
  return spans;
}

// A present value gives two points at the same height, so neighbouring steps meet at their shared
// midpoint x; a missing value gives one kMissing point, which breaks the line.
template <typename Get>
std::vector<chart::Point> Steps(const CapacityEvaluation& e, Get get) {
  const auto spans = StepSpans(e);
  std::vector<chart::Point> points;
  points.reserve(3 * e.rows.size());
  for (size_t i = 0; i < e.rows.size(); ++i) {
    const std::optional<double> v = get(e.rows[i]);
    if (!v) {
      points.push_back({spans[i].first, kMissing});
      continue;
    }
    points.push_back({spans[i].first, *v});
    points.push_back({spans[i].second, *v});
  }
  return points;
}

chart::Series StepSeries(const char* name, chart::Colour colour, chart::DashStyle dash,
                         double width, std::vector<chart::Point> points) {
  chart::Series s = profile_style::Line(name, colour, dash, width);
  s.points = std::move(points);
  return s;
}

constexpr chart::Colour kHighWaterCapacity{0, 60, 220};
constexpr chart::Colour kCrownCapacity{0, 150, 60};
constexpr chart::Colour kDesign{220, 0, 0};
constexpr chart::Colour kDeficit{255, 80, 80};
constexpr chart::Colour kDesignLevel{0, 120, 255};

}  // namespace

// Only rows within 0.0005 of the KP count; the nearest wins, the first on a tie, and nullopt when
// none is that close.
std::optional<size_t> CapacityRowAtKp(const CapacityEvaluation& e, double kp) {
  std::optional<size_t> best;
  for (size_t i = 0; i < e.rows.size(); ++i) {
    const double d = std::abs(e.rows[i].kp - kp);
    if (d <= 0.0005 && (!best || d < std::abs(e.rows[*best].kp - kp))) best = i;
  }
  return best;
}

chart::Chart CapacityChart(const CapacityEvaluation& e, const std::string& title,
                           std::optional<double> current_kp) {
  chart::Chart c = profile_style::ProfileFrame(title);
  c.y_label = "流量 (m3/s)";
  const auto spans = StepSpans(e);
  // The band shades each deficient section from its capacity at HWL up to its design discharge.
  chart::Band deficit;
  deficit.name = "流下能力不足";
  deficit.colour = kDeficit;
  deficit.opacity = 90;
  for (size_t i = 0; i < e.rows.size(); ++i) {
    const CapacityRow& r = e.rows[i];
    // A kMissing point keeps the band from joining across sections that are not shaded.
    if (!r.deficient || !r.design) {
      deficit.points.push_back({spans[i].first, kMissing, kMissing});
      continue;
    }
    // A capacity below the smallest discharge run has no value: shade from 0.
    const double low = r.at_high_water.discharge.value_or(0.0);
    deficit.points.push_back({spans[i].first, low, *r.design});
    deficit.points.push_back({spans[i].second, low, *r.design});
  }
  // The band is added only when some row is deficient, so an unneeded legend entry is left out.
  if (std::any_of(e.rows.begin(), e.rows.end(), [](const CapacityRow& r) { return r.deficient; })) {
    c.bands.push_back(std::move(deficit));
  }
  c.series.push_back(
      StepSeries("流下能力(HWL)", kHighWaterCapacity, chart::DashStyle::kSolid, 2.0,
                 Steps(e, [](const CapacityRow& r) { return r.at_high_water.discharge; })));
  c.series.push_back(
      StepSeries("流下能力(堤防高)", kCrownCapacity, chart::DashStyle::kSolid, 1.5,
                 Steps(e, [](const CapacityRow& r) { return r.at_crown.discharge; })));
  c.series.push_back(StepSeries("計画高水流量", kDesign, chart::DashStyle::kDash, 2.0,
                                Steps(e, [](const CapacityRow& r) { return r.design; })));
  // Capacities beyond the largest run have no value: a mark at the largest
  // discharge says that they are at least that.
  std::vector<chart::Point> beyond_hwl, beyond_crown;
  for (const CapacityRow& r : e.rows) {
    // The marks sit at the section's KP, not across its step span, at the height of the largest
    // discharge run.
    if (r.at_high_water.flags & kAboveLargestRun) beyond_hwl.push_back({r.kp, e.largest_discharge});
    if (r.at_crown.flags & kAboveLargestRun) beyond_crown.push_back({r.kp, e.largest_discharge});
  }
  if (!beyond_hwl.empty()) {
    c.series.push_back(profile_style::Markers("流下能力(HWL)＞Qmax", kHighWaterCapacity,
                                              chart::Marker::kTriangle, std::move(beyond_hwl)));
  }
  if (!beyond_crown.empty()) {
    c.series.push_back(profile_style::Markers("流下能力(堤防高)＞Qmax", kCrownCapacity,
                                              chart::Marker::kTriangle, std::move(beyond_crown)));
  }
  if (current_kp) c.x_marks.push_back(CurrentSectionMark(*current_kp));
  return c;
}

chart::Chart DesignLevelChart(const CapacityEvaluation& e, const std::string& title,
                              std::optional<double> current_kp) {
  chart::Chart c = profile_style::ProfileFrame(title);
  using profile_style::Line;
  chart::Series bed = Line("最深河床高", profile_style::kBed, chart::DashStyle::kSolid, 1.5);
  chart::Series hwl = Line("計画高水位", profile_style::kHighWater, chart::DashStyle::kDash, 1.5);
  chart::Series crown = Line("堤防高", profile_style::kLeftBank, chart::DashStyle::kSolid, 1.5);
  chart::Series less = Line("堤防高-余裕高", profile_style::kLeftBank, chart::DashStyle::kDot, 1.0);
  chart::Series level = Line("計画流量時水位", kDesignLevel, chart::DashStyle::kSolid, 2.0);
  std::vector<chart::Point> rank_a, rank_b;
  // Turns an absent value into kMissing so that the line breaks there.
  const auto v = [](const std::optional<double>& x) { return x ? *x : kMissing; };
  for (const CapacityRow& r : e.rows) {
    bed.points.push_back({r.kp, v(r.bed)});
    hwl.points.push_back({r.kp, v(r.high_water)});
    crown.points.push_back({r.kp, v(r.crown)});
    less.points.push_back({r.kp, v(r.crown_less_freeboard)});
    // An overtopped section's level stands at its bank.
    const std::optional<double> at = r.design_over_bank ? r.crown : r.design_level;
    level.points.push_back({r.kp, v(at)});
    // Rank marks are drawn only where a level is plotted, at that level.
    if (r.rank == 'A' && at) rank_a.push_back({r.kp, *at});
    if (r.rank == 'B' && at) rank_b.push_back({r.kp, *at});
  }
  c.series = {bed, hwl, crown, less, level};
  if (!rank_a.empty()) {
    c.series.push_back(profile_style::Markers("評価A（堤防高を超える）", kDesign,
                                              chart::Marker::kCross, std::move(rank_a)));
  }
  if (!rank_b.empty()) {
    c.series.push_back(profile_style::Markers("評価B（余裕高不足）", chart::Colour{230, 140, 0},
                                              chart::Marker::kTriangle, std::move(rank_b)));
  }
  if (current_kp) c.x_marks.push_back(CurrentSectionMark(*current_kp));
  return c;
}

chart::Chart RatingChart(const CapacityEvaluation& e, const CapacityRuns& runs, size_t index,
                         const std::string& title) {
  chart::Chart c;
  c.title = title;
  c.x_label = "流量 (m3/s)";
  c.y_label = "水位 (m)";
  // An index past the rows gives a chart with titles and axis labels only.
  if (index >= e.rows.size()) return c;
  const CapacityRow& row = e.rows[index];
  std::vector<chart::Point> within, over, critical;
  for (const SectionRunPoint& p : SectionRunPoints(runs, row.section)) {
    // Skipped, stopped and unreached runs are not plotted; critical and indeterminate runs share
    // one marker set.
    switch (p.mark) {
      case RunMark::kWithinBanks: within.push_back({p.discharge, p.level}); break;
      case RunMark::kOverBank: over.push_back({p.discharge, p.level}); break;
      case RunMark::kCritical:
      case RunMark::kIndeterminate: critical.push_back({p.discharge, p.level}); break;
      default: break;
    }
  }
  // The curve and the horizontal lines span the discharges of all runs, not only those that
  // reached this section.
  const double q_low = e.smallest_discharge, q_high = e.largest_discharge;
  if (row.fit) {
    chart::Series curve =
        profile_style::Line("Q=a(H+b)^2", chart::Colour{90, 90, 90}, chart::DashStyle::kSolid, 1.5);
    // Draws 61 points of H = sqrt(Q/a) - b, the fit solved for the level; with a = 4, b = -10 and
    // Q = 100, H = 5 + 10 = 15.
    for (int k = 0; k <= 60; ++k) {
      const double q = q_low + (q_high - q_low) * k / 60.0;
      curve.points.push_back({q, std::sqrt(q / row.fit->a) - row.fit->b});
    }
    c.series.push_back(std::move(curve));
  }
  const auto horizontal = [&](const char* name, chart::Colour colour, chart::DashStyle dash,
                              const std::optional<double>& h) {
    if (!h) return;
    chart::Series s = profile_style::Line(name, colour, dash, 1.5);
    s.points = {{q_low, *h}, {q_high, *h}};
    c.series.push_back(std::move(s));
  };
  horizontal("計画高水位", profile_style::kHighWater, chart::DashStyle::kDash, row.high_water);
  horizontal("堤防高", profile_style::kLeftBank, chart::DashStyle::kSolid, row.crown);
  if (!within.empty()) {
    c.series.push_back(profile_style::Markers("計算水位（○）", kHighWaterCapacity,
                                              chart::Marker::kCircle, std::move(within)));
  }
  if (!over.empty()) {
    c.series.push_back(
        profile_style::Markers("越水（×）", kDesign, chart::Marker::kCross, std::move(over)));
  }
  if (!critical.empty()) {
    c.series.push_back(profile_style::Markers("限界水深・解が不定", chart::Colour{230, 120, 0},
                                              chart::Marker::kTriangle, std::move(critical)));
  }
  // The design discharge is shown as a vertical mark on the discharge axis.
  if (row.design) c.x_marks.push_back({*row.design, kDesign, "計画高水流量"});
  return c;
}

}  // namespace kawax
