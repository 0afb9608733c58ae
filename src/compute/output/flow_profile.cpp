/*
 * Turns the rows of a standard-step or quasi-two-dimensional result into a profile chart. Each
 * entry point maps its result rows to ProfileRow values (section, KP, bed, level and one mark) and
 * passes them to FlowChart. FlowChart draws the shared parts: the water band between bed and
 * level, the level, both banks taken from the survey's section, the bed, then one marker series
 * per mark kind. Quasi2dChart adds a stop marker and an energy-slope line on the right axis to the
 * chart it gets back. The title helpers append the discharge to the common profile title.
 */
#include "compute/output/flow_profile.h"

#include <vector>

#include "base/printf.h"
#include "compute/hydraulics/section_geometry.h"
#include "compute/output/survey_profile.h"

namespace kawax {
namespace {

namespace style = profile_style;

constexpr chart::Colour kWaterLevel{0, 90, 220};
constexpr chart::Colour kWater{120, 180, 255};
constexpr chart::Colour kOverBank{220, 0, 0};
constexpr chart::Colour kCritical{230, 120, 0};
constexpr chart::Colour kSkipped{90, 90, 90};
constexpr chart::Colour kIndeterminate{150, 0, 200};
constexpr chart::Colour kStopped{0, 0, 0};
constexpr chart::Colour kSlope{110, 110, 110};

// What a row adds to the chart besides its line points.
enum class RowMark { kNone, kOverBank, kCritical, kSkipped, kIndeterminate };

// level starts missing, so a row that sets none breaks the level line and the water band there.
struct ProfileRow {
  int section = 0;
  double kp = 0;
  double bed = 0;
  double level = chart::kMissing;  // missing: the row has no water level
  RowMark mark = RowMark::kNone;
};

// A bank the section lacks becomes a gap in its line, not a height of 0.
double BankOf(const BankSide& side) {
  return side.exists ? static_cast<double>(side.height) : chart::kMissing;
}

// Bed, banks, level and the water between; then the marked rows, each kind a
// series of its own so that the legend names it (only kinds that occur).
chart::Chart FlowChart(const Survey& survey, const std::vector<ProfileRow>& rows,
                       const std::string& title) {
  using chart::DashStyle;
  using chart::Marker;
  chart::Chart c = style::ProfileFrame(title);
  chart::Band water;
  water.colour = kWater;
  water.opacity = 90;
  chart::Series level = style::Line("計算水位", kWaterLevel, DashStyle::kSolid, 2.0);
  chart::Series left = style::Line("左岸堤防高", style::kLeftBank, DashStyle::kDash, 1.5);
  chart::Series right = style::Line("右岸堤防高", style::kRightBank, DashStyle::kDashDot, 1.5);
  chart::Series bed = style::Line("最深河床高", style::kBed, DashStyle::kSolid, 2.0);
  std::vector<chart::Point> over, critical, skipped, indeterminate;
  // Each row adds one point to every line at its KP, so the lines share their x values, as the
  // exact match of the chart readout needs.
  for (const ProfileRow& r : rows) {
    const BedAndBankHeight heights = GetBedAndBankHeight(survey.section(r.section));
    water.points.push_back({r.kp, r.bed, r.level});
    level.points.push_back({r.kp, r.level});
    left.points.push_back({r.kp, BankOf(heights.left)});
    right.points.push_back({r.kp, BankOf(heights.right)});
    bed.points.push_back({r.kp, r.bed});
    switch (r.mark) {
      case RowMark::kOverBank: over.push_back({r.kp, r.level}); break;
      case RowMark::kCritical: critical.push_back({r.kp, r.level}); break;
      // A skipped row has no level, so its marker sits on the bed.
      case RowMark::kSkipped: skipped.push_back({r.kp, r.bed}); break;
      case RowMark::kIndeterminate: indeterminate.push_back({r.kp, r.level}); break;
      case RowMark::kNone: break;
    }
  }
  c.bands.push_back(std::move(water));
  c.series.push_back(std::move(level));
  c.series.push_back(std::move(left));
  c.series.push_back(std::move(right));
  c.series.push_back(std::move(bed));
  // Each vector is moved from here and not read again.
  const auto add_marks = [&c](const char* name, chart::Colour colour, Marker marker,
                              std::vector<chart::Point>& points) {
    if (!points.empty())
      c.series.push_back(style::Markers(name, colour, marker, std::move(points)));
  };
  add_marks("堤防高以上（×）", kOverBank, Marker::kCross, over);
  add_marks("限界水深", kCritical, Marker::kTriangle, critical);
  add_marks("スキップ（河積ゼロ）", kSkipped, Marker::kSquare, skipped);
  add_marks("解が不定", kIndeterminate, Marker::kCircle, indeterminate);
  return c;
}

}  // namespace

chart::Chart StandardStepChart(const Survey& survey, const StandardStepResult& result,
                               const std::string& title) {
  std::vector<ProfileRow> rows;
  rows.reserve(result.rows.size());
  for (const StandardStepRow& r : result.rows) {
    ProfileRow row;
    row.section = r.section;
    row.kp = r.kp;
    row.bed = r.bed;
    // Over-bank is tested before critical, so a critical level above a bank gets only the cross.
    if (r.kind == StepRowKind::kSkipped) {
      // Its level is only the top of a bracket that found no flow area.
      row.mark = RowMark::kSkipped;
    } else {
      row.level = r.level;
      if (!r.WithinBanks()) {
        row.mark = RowMark::kOverBank;
      } else if (r.kind == StepRowKind::kCriticalLevel) {
        row.mark = RowMark::kCritical;
      }
    }
    rows.push_back(row);
  }
  return FlowChart(survey, rows, title);
}

chart::Chart Quasi2dChart(const Survey& survey, const Quasi2dResult& result,
                          const std::string& title) {
  // A stopped march draws only the rows before its millimetre table: with 30 rows and the table at
  // row 12, rows 0 to 11 are drawn.
  const size_t profile_rows = result.stopped ? result.millimetre_table_row : result.rows.size();
  std::vector<ProfileRow> rows;
  rows.reserve(profile_rows);
  chart::Series slope;
  // The second bound keeps a table row past the end from reading beyond the rows.
  for (size_t i = 0; i < profile_rows && i < result.rows.size(); ++i) {
    const Quasi2dRow& r = result.rows[i];
    ProfileRow row;
    row.section = r.section;
    row.kp = r.kp;
    row.bed = r.bed;
    row.level = r.level;
    // Quasi2d rows never become critical or skipped marks.
    switch (r.mark) {
      case Quasi2dMark::kOverBank: row.mark = RowMark::kOverBank; break;
      case Quasi2dMark::kIndeterminate: row.mark = RowMark::kIndeterminate; break;
      case Quasi2dMark::kWithinBanks: break;
    }
    rows.push_back(row);
    // The slope is collected for each drawn row, so its line shares the profile's KP values.
    slope.points.push_back({static_cast<double>(r.kp), r.slope});
  }
  chart::Chart c = FlowChart(survey, rows, title);

  if (result.stopped) {
    // The section that no level balanced: the one of its millimetre table, or
    // the one after the last settled row when the table is empty.
    int section = rows.empty() ? 0 : rows.back().section + 1;
    // A table row that exists names the section; otherwise it stays the guess above, and 0 when no
    // row settled.
    if (result.millimetre_table_row < result.rows.size()) {
      section = result.rows[result.millimetre_table_row].section;
    }
    // A section outside 1..section_count, such as one past the last, gets no marker; the diamond
    // sits at stopped_kp on that section's bed.
    if (section >= 1 && section <= survey.section_count) {
      const BedAndBankHeight heights = GetBedAndBankHeight(survey.section(section));
      c.series.push_back(style::Markers("計算停止（収束せず）", kStopped, chart::Marker::kDiamond,
                                        {{result.stopped_kp, heights.bed}}));
    }
  }
  // The right axis and its label come only with at least one drawn row.
  if (!slope.points.empty()) {
    chart::Series s = style::Line("エネルギー勾配（右軸）", kSlope, chart::DashStyle::kDot, 1.3);
    s.points = std::move(slope.points);
    s.axis = chart::Axis::kRight;
    c.series.push_back(std::move(s));
    c.y2_label = "エネルギー勾配";
  }
  return c;
}

// The discharge is printed to three decimals: 125.5 gives Ｑ＝125.500m3/s after the common title.
std::string StandardStepChartTitle(const std::string& path, double discharge) {
  return ChartTitle("不等流計算", path) + Format("　Ｑ＝%.3fm3/s", discharge);
}

std::string Quasi2dChartTitle(const std::string& path, double discharge) {
  return ChartTitle("準二次元不等流計算", path) + Format("　Ｑ＝%.3fm3/s", discharge);
}

}  // namespace kawax
