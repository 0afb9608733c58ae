/*
 * Builds the longitudinal profile of a survey and turns it into a chart. ComputeSurveyProfile
 * orders the section indexes by KP and fills one value per section and series from the same height
 * functions that the tables and flow computations use. Water levels and the average bed below the
 * planned high water level are added only when levels are given. SurveyProfileChart pairs each
 * series with the profile's KPs through the shared profile_style helpers. The title helpers, the
 * current-section mark and the KP lookup serve the form that shows the chart.
 */
#include "compute/output/survey_profile.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "base/cp932.h"
#include "compute/hydraulics/section_geometry.h"
#include "compute/output/section_level_outputs.h"
#include "compute/output/water_level_outputs.h"

namespace kawax {
namespace profile_style {

chart::Series Line(const char* name, chart::Colour colour, chart::DashStyle dash, double width) {
  chart::Series s;
  s.name = name;
  s.colour = colour;
  s.dash = dash;
  s.line_width = width;
  return s;
}

chart::Series Markers(const char* name, chart::Colour colour, chart::Marker marker,
                      std::vector<chart::Point> points) {
  // A line width of 0 with a marker gives the series that shows only its points.
  chart::Series s = Line(name, colour, chart::DashStyle::kSolid, 0);
  s.marker = marker;
  s.points = std::move(points);
  return s;
}

chart::Chart ProfileFrame(const std::string& title) {
  chart::Chart c;
  c.title = title;
  c.x_label = "距離標 (km)";
  c.y_label = "標高 (m)";
  return c;
}

}  // namespace profile_style

namespace {

double ValueOr(const std::optional<float>& v) {
  return v ? static_cast<double>(*v) : chart::kMissing;
}

double BankValue(const BankSide& side) {
  return side.exists ? static_cast<double>(side.height) : chart::kMissing;
}

double LevelValue(float z) { return IsUnset(z) ? chart::kMissing : static_cast<double>(z); }

}  // namespace

SurveyProfile ComputeSurveyProfile(const Survey& survey, const WaterLevels* levels) {
  SurveyProfile p;
  // A negative section count yields an empty profile rather than a failed resize.
  const int count = std::max(survey.section_count, 0);
  p.sections.resize(static_cast<size_t>(count));
  // Section indexes are 1-based, so a survey of three sections starts as 1, 2, 3.
  std::iota(p.sections.begin(), p.sections.end(), 1);
  // A survey is normally stored from downstream up; one that is not still reads
  // from the lowest KP on the left.
  std::stable_sort(p.sections.begin(), p.sections.end(), [&survey](int a, int b) {
    return survey.section(a).header.kp < survey.section(b).header.kp;
  });

  p.kp.reserve(p.sections.size());
  p.deepest_bed.reserve(p.sections.size());
  p.left_bank.reserve(p.sections.size());
  p.right_bank.reserve(p.sections.size());
  for (const int s : p.sections) {
    const Section& section = survey.section(s);
    const BedAndBankHeight heights = GetBedAndBankHeight(section);
    p.kp.push_back(section.header.kp);
    p.deepest_bed.push_back(ValueOr(DeepestBedHeight(section)));
    p.left_bank.push_back(BankValue(heights.left));
    p.right_bank.push_back(BankValue(heights.right));
  }

  if (levels) {
    p.has_levels = true;
    const std::vector<WaterLevelGeometry> geometry = MeasureWaterLevels(survey, *levels);
    for (const int s : p.sections) {
      // The level arrays are indexed by section slot s, while the geometry vector starts at
      // section 1 and takes s − 1.
      p.high_water.push_back(LevelValue(levels->high[static_cast<size_t>(s)]));
      p.low_water.push_back(LevelValue(levels->low[static_cast<size_t>(s)]));
      p.high_water_average_bed.push_back(
          ValueOr(geometry[static_cast<size_t>(s - 1)].high_average));
    }
  }
  return p;
}

chart::Chart SurveyProfileChart(const SurveyProfile& profile, const std::string& title) {
  using chart::DashStyle;
  namespace style = profile_style;
  chart::Chart c = style::ProfileFrame(title);
  // Each value is paired with the KP at the same position, which relies on every series having
  // been filled in the same section order as kp.
  const auto add = [&](chart::Series s, const std::vector<double>& values) {
    s.points.reserve(values.size());
    for (size_t i = 0; i < values.size(); ++i) s.points.push_back({profile.kp[i], values[i]});
    c.series.push_back(std::move(s));
  };
  // The two water-level series exist only with supplementary data; without it the vectors stay
  // empty and are not charted.
  if (profile.has_levels) {
    add(style::Line("計画高水位", style::kHighWater, DashStyle::kSolid, 1.6), profile.high_water);
    add(style::Line("基準低水位", style::kLowWater, DashStyle::kDash, 1.6), profile.low_water);
  }
  add(style::Line("左岸堤防高", style::kLeftBank, DashStyle::kDash, 1.5), profile.left_bank);
  add(style::Line("右岸堤防高", style::kRightBank, DashStyle::kDashDot, 1.5), profile.right_bank);
  if (profile.has_levels) {
    add(style::Line("平均河床高（計画高水位以下）", style::kAverageBed, DashStyle::kDot, 2.0),
        profile.high_water_average_bed);
  }
  add(style::Line("最深河床高", style::kBed, DashStyle::kSolid, 2.0), profile.deepest_bed);
  return c;
}

std::string ChartTitle(const std::string& what, const std::string& path) {
  // Only '/' separates directories; a path without one is taken whole as the name. For example,
  // "a/b/survey.txt" gives "survey.txt".
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // An empty path, or one ending in '/', has no name to show.
  if (name.empty()) return what + "　無題";
  return what + "　" + Utf8ToCp932(name);
}

std::string SurveyProfileTitle(const std::string& survey_path, const std::string& supp_path) {
  std::string title = ChartTitle("縦断図", survey_path);
  // The supplementary file's own prefix is appended only when its path is not empty.
  if (!supp_path.empty()) title += ChartTitle("　補完データ", supp_path);
  return title;
}

chart::XMark CurrentSectionMark(double kp) {
  return {kp, profile_style::kCurrentSection, "表示断面"};
}

int SectionNearestKp(const Survey& survey, double kp, double tolerance) {
  int best = 0;
  double best_distance = 0;
  for (int s = 1; s <= survey.section_count; ++s) {
    const double distance = std::fabs(survey.section(s).header.kp - kp);
    // The distance bound is inclusive, and the strict comparison keeps the lower index among equal
    // distances. A result of 0 means that no section lies within the tolerance.
    if (distance <= tolerance && (best == 0 || distance < best_distance)) {
      best = s;
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace kawax
