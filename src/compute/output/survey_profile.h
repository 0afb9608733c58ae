#pragma once
// The longitudinal profile of a survey (縦断図): per section, in KP order, the
// deepest bed, the two banks and, with supplementary data, the planned high water
// level, the reference low water level and the average bed height below the
// planned high water level. The heights are the ones the longitudinal tables and
// the flow computations use, so the chart shows what those print.
#include <string>
#include <vector>

#include "compute/output/chart.h"
#include "model/survey.h"

namespace kawax {

struct WaterLevels;

// One value per section; chart::kMissing where the section has none.
struct SurveyProfile {
  std::vector<int> sections;  // section indexes, in ascending KP (equal KPs in index order)
  std::vector<double> kp;
  std::vector<double> deepest_bed;  // the deepest bed table: its one legend-48 point
  // Each side's bank as the flow computations choose it: the levee shoulder nearest
  // the deepest bed, else the side's highest point. A side closed by a computation
  // range limit shows this height, not the ten-fold one the computations compare
  // the level with.
  std::vector<double> left_bank;
  std::vector<double> right_bank;
  bool has_levels = false;  // the three below are filled only with supplementary data
  std::vector<double> high_water;
  std::vector<double> low_water;
  std::vector<double> high_water_average_bed;  // the average bed table's high-water column
};

// The profile of every section; `levels` (may be null) gives the two water levels.
SurveyProfile ComputeSurveyProfile(const Survey& survey, const WaterLevels* levels);

// The chart of the profile: a line per series, broken where a value is missing.
chart::Chart SurveyProfileChart(const SurveyProfile& profile, const std::string& title);

// The title of a chart of the file at `path` (UTF-8): `what`, then the file's name.
std::string ChartTitle(const std::string& what, const std::string& path);

// The survey profile's title: the survey file's name and, when levels were read,
// the supplementary data file's (paths in UTF-8; empty for none).
std::string SurveyProfileTitle(const std::string& survey_path, const std::string& supp_path);

// The mark of the section shown in the form, at its KP.
chart::XMark CurrentSectionMark(double kp);

// The section whose KP is nearest `kp` when it lies within `tolerance` (km) of it,
// the first of equal ones; 0 when none does.
int SectionNearestKp(const Survey& survey, double kp, double tolerance);

// What the profile charts share: the axis titles and the style of the bed and bank
// lines, so that a computed profile reads like the survey's.
namespace profile_style {
inline constexpr chart::Colour kBed{139, 90, 43};
inline constexpr chart::Colour kLeftBank{0, 130, 0};
inline constexpr chart::Colour kRightBank{170, 0, 170};
inline constexpr chart::Colour kHighWater{0, 60, 220};
inline constexpr chart::Colour kLowWater{0, 160, 190};
inline constexpr chart::Colour kAverageBed{225, 120, 0};
inline constexpr chart::Colour kCurrentSection{220, 0, 0};

chart::Series Line(const char* name, chart::Colour colour, chart::DashStyle dash, double width);
// Only the markers, at `points`.
chart::Series Markers(const char* name, chart::Colour colour, chart::Marker marker,
                      std::vector<chart::Point> points);
// A chart with the profile's axis titles and `title`.
chart::Chart ProfileFrame(const std::string& title);
}  // namespace profile_style

}  // namespace kawax
