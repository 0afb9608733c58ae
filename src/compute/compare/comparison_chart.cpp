/*
 * Builds two charts from a Comparison. The bed chart draws, for each survey profile, a solid
 * deepest-bed line and, when any value exists, a dotted average-bed line, both in KP order. The
 * volume chart draws one circle-marked line of cumulative change per comparison. Colours come from
 * a ten-entry palette indexed by position, so the first profile is black and the volume lines
 * begin at index 1.
 */
#include "compute/compare/comparison_chart.h"

#include <algorithm>
#include <array>

namespace kawax {
namespace {

// One colour per survey: the base in black, the others in colours that stay apart
// on screen and in print.
constexpr std::array<chart::Colour, 10> kSurveyColours = {{
    {0, 0, 0},
    {220, 30, 30},
    {0, 90, 220},
    {0, 150, 60},
    {200, 120, 0},
    {150, 0, 170},
    {0, 160, 170},
    {120, 80, 40},
    {230, 0, 130},
    {110, 110, 110},
}};

// The index wraps past ten, so an eleventh survey (i = 10) gets black again, like the first.
chart::Colour SurveyColour(size_t i) { return kSurveyColours[i % kSurveyColours.size()]; }

// An absent value still becomes a point, with chart::kMissing as its y, so every series has one
// point per section.
double ValueOr(const std::optional<float>& v) {
  return v ? static_cast<double>(*v) : chart::kMissing;
}

// Indexes of `sections` in ascending KP (equal KPs in their order).
std::vector<size_t> KpOrder(const std::vector<SectionValues>& sections) {
  std::vector<size_t> order(sections.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return sections[a].kp < sections[b].kp; });
  return order;
}

chart::Series Line(const std::string& name, chart::Colour colour, chart::DashStyle dash,
                   double width) {
  chart::Series s;
  s.name = name;
  s.colour = colour;
  s.dash = dash;
  s.line_width = width;
  return s;
}

}  // namespace

chart::Chart ComparisonBedChart(const Comparison& comparison, const std::string& title) {
  chart::Chart c;
  c.title = title;
  c.x_label = "距離標 (km)";
  c.y_label = "標高 (m)";
  for (size_t i = 0; i < comparison.profiles.size(); ++i) {
    const SurveyProfileValues& profile = comparison.profiles[i];
    const std::vector<size_t> order = KpOrder(profile.sections);
    // The first profile is drawn 2.0 wide and the others 1.5, in the same colour for both of its
    // lines.
    chart::Series deepest = Line(profile.name + " 最深河床高", SurveyColour(i),
                                 chart::DashStyle::kSolid, i == 0 ? 2.0 : 1.5);
    chart::Series average = Line(profile.name + " 平均河床高", SurveyColour(i),
                                 chart::DashStyle::kDot, i == 0 ? 2.0 : 1.5);
    bool has_average = false;
    for (size_t k : order) {
      const SectionValues& v = profile.sections[k];
      deepest.points.push_back({v.kp, ValueOr(v.deepest_bed)});
      average.points.push_back({v.kp, ValueOr(v.average_bed)});
      // A profile with no average bed at any section gets no average series at all.
      has_average = has_average || v.average_bed.has_value();
    }
    c.series.push_back(std::move(deepest));
    if (has_average) c.series.push_back(std::move(average));
  }
  return c;
}

chart::Chart ComparisonVolumeChart(const Comparison& comparison, const std::string& title) {
  chart::Chart c;
  c.title = title;
  c.x_label = "距離標 (km)";
  c.y_label = "累加変化量 (m3)";
  for (size_t i = 0; i < comparison.comparisons.size(); ++i) {
    const SurveyComparison& one = comparison.comparisons[i];
    chart::Series s = Line(one.name, SurveyColour(i + 1), chart::DashStyle::kSolid, 1.5);
    s.marker = chart::Marker::kCircle;
    for (const ComparisonRow& row : one.rows) {
      // Rows without a cumulative value add no point, unlike the bed chart, which keeps them as
      // missing.
      if (row.cumulative) s.points.push_back({row.kp, *row.cumulative});
    }
    // The sort runs after filtering and is stable, so rows with equal KPs keep their row order.
    std::stable_sort(s.points.begin(), s.points.end(),
                     [](const chart::Point& a, const chart::Point& b) { return a.x < b.x; });
    c.series.push_back(std::move(s));
  }
  return c;
}

}  // namespace kawax
