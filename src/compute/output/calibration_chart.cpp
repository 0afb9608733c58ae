/*
 * Draws the roughness back-calculation chart on top of the standard step chart of the computed
 * profile. Observed marks are shown as markers by bank, and marks left out of the fit are grey
 * crosses. Each used mark also gets a residual bar on the right axis, and the chart ends with
 * vertical lines at the reach bounds. CalibrationChartTitle adds the discharge and every reach's n
 * to the title.
 */
#include "compute/output/calibration_chart.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/printf.h"
#include "compute/output/flow_profile.h"
#include "compute/output/survey_profile.h"

namespace kawax {

namespace style = profile_style;

namespace {
constexpr chart::Colour kLeftMark{0, 150, 0};
constexpr chart::Colour kRightMark{200, 0, 150};
constexpr chart::Colour kReachBound{120, 120, 120};
}  // namespace

chart::Chart CalibrationChart(const Survey& survey, const CalibrationResult& result,
                              const std::string& title) {
  chart::Chart c = StandardStepChart(survey, result.profile, title);
  c.y2_label = "残差(m)";
  std::vector<chart::Point> left, right, left_dropped, right_dropped;
  chart::Series left_bars =
      style::Line("左岸の残差（右軸）", kLeftMark, chart::DashStyle::kSolid, 4);
  chart::Series right_bars =
      style::Line("右岸の残差（右軸）", kRightMark, chart::DashStyle::kSolid, 4);
  left_bars.axis = right_bars.axis = chart::Axis::kRight;
  // The two banks' bars of one KP side by side, a bar's width apart.
  const chart::Range x = chart::XRange(c);
  // Bars sit 1/600 of the x range to either side of the KP; for an x range of 0 to 12 that is 0.02
  // each way.
  const double offset = x.empty ? 0.0 : (x.high - x.low) / 600;
  for (const MarkSample& s : result.samples) {
    // Samples with reach 0 are skipped entirely, getting neither a marker nor a bar.
    if (s.reach == 0) continue;
    const bool is_left = s.bank == Bank::kLeft;
    (s.used ? (is_left ? left : right) : (is_left ? left_dropped : right_dropped))
        .push_back({s.kp, s.observed});
    // A mark left out has no bar: its residual would set the scale of the others'.
    if (!s.used) continue;
    chart::Series& bars = is_left ? left_bars : right_bars;
    const double at = s.kp + (is_left ? -offset : offset);
    // Each bar is three points: a line from 0 up to the residual, then a missing point that breaks
    // the line so bars are not joined to one another.
    bars.points.push_back({at, 0});
    bars.points.push_back({at, s.Residual()});
    bars.points.push_back({at, chart::kMissing});
  }
  const auto add = [&c](const char* name, chart::Colour colour, chart::Marker marker,
                        std::vector<chart::Point>& points) {
    if (!points.empty())
      c.series.push_back(style::Markers(name, colour, marker, std::move(points)));
  };
  add("左岸痕跡水位", kLeftMark, chart::Marker::kCircle, left);
  add("右岸痕跡水位", kRightMark, chart::Marker::kTriangle, right);
  // Dropped marks of both banks share one name and colour but go in as two series.
  add("除外した痕跡", kReachBound, chart::Marker::kCross, left_dropped);
  add("除外した痕跡", kReachBound, chart::Marker::kCross, right_dropped);
  if (!left_bars.points.empty()) c.series.push_back(std::move(left_bars));
  if (!right_bars.points.empty()) c.series.push_back(std::move(right_bars));
  // The bounds between the reaches.
  for (size_t j = 0; j + 1 < result.reaches.size(); ++j) {
    c.x_marks.push_back({result.reaches[j].kp_to, kReachBound, ""});
  }
  return c;
}

std::string CalibrationChartTitle(const std::string& path, const CalibrationResult& result) {
  std::string title =
      ChartTitle("粗度係数の逆算", path) + Format("　Ｑ＝%.3fm3/s　ｎ＝", result.profile.discharge);
  for (size_t j = 0; j < result.reaches.size(); ++j) {
    // The values of n are joined by a full-width slash, for example 0.0300／0.0350 for two reaches.
    AppendFormat(title, j == 0 ? "%.4f" : "／%.4f", static_cast<double>(result.reaches[j].n));
  }
  return title;
}

}  // namespace kawax
