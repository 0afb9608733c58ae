/*
 * Builds the prismatic test channels, runs the standard step on them with one roughness
 * everywhere, and draws their profile charts. Uniform sets a bed that rises from kBed0 with the
 * slope. Station turns a section number into metres upstream, and both RunStandardStep's start and
 * ProfileChart's x axis are measured that way.
 */
#include "validation/case_support.h"

#include <cmath>
#include <memory>

namespace kawax::validation {

// Points as offset, height above bed and legend: shoulders 8 m up at 0 and 52 m, bed from 16 to 36
// m, so the bed is 20 m wide with side slope 16/8 = 2.
const std::vector<ShapePoint> kTrapezoidShape = {
    {0, 8, kShoulder}, {16, 0}, {26, 0, kDeepest}, {36, 0}, {52, 8, kShoulder}};

// Two points at offset 0 and two at `width` make vertical walls, with the deepest point midway.
std::vector<ShapePoint> RectangleShape(double width, double height) {
  return {{0, height, kShoulder},
          {0, 0},
          {width / 2, 0, kDeepest},
          {width, 0},
          {width, height, kShoulder}};
}

PrismaticChannel Uniform(std::vector<ShapePoint> shape, int sections, double reach, double slope) {
  PrismaticChannel channel;
  channel.shape = std::move(shape);
  channel.sections = sections;
  channel.reach = reach;
  // The bed as a function of metres upstream of section 1: at x = 2000 with slope 0.001 it is
  // kBed0 + 2.
  channel.bed = [slope](double x) { return kBed0 + slope * x; };
  return channel;
}

StepProfile RunStandardStep(const PrismaticChannel& channel, const std::string& name,
                            double start_depth, double q, double n) {
  StepProfile profile;
  const auto document = OpenPrismaticSurvey(channel, name);
  // If the survey does not open, the profile comes back empty with start_depth 0.
  if (!document) return profile;
  auto roughness = std::make_unique<SectionRoughness>();
  roughness->fill(static_cast<float>(n));
  // The level is rounded to float, and start_depth is taken back from that float, so a reference
  // can start from the same depth the program uses.
  const float level = static_cast<float>(FileBed(channel, 1) + start_depth);
  profile.start_depth = static_cast<double>(level) - FileBed(channel, 1);
  profile.result =
      StandardStepTable(document->survey(), {0.0f, level, static_cast<float>(q)}, *roughness);
  return profile;
}

double Station(const PrismaticChannel& channel, int section) {
  return (section - 1) * channel.reach;
}

std::vector<double> MetreStations(double length) {
  std::vector<double> stations;
  // The 1.5 m margin keeps the last point at length + 1 despite accumulated rounding: length 2000
  // gives 0 to 2001.
  for (double x = 0; x <= length + 1.5; x += 1) stations.push_back(x);
  return stations;
}

const chart::Colour kBedColour{139, 90, 43};
const chart::Colour kReferenceColour{0, 0, 0};
const chart::Colour kKawaxColour{0, 90, 200};
const chart::Colour kCriticalColour{220, 110, 0};

chart::Series Line(const char* name, chart::Colour colour, chart::DashStyle dash, double width) {
  chart::Series s;
  s.name = name;
  s.colour = colour;
  s.dash = dash;
  s.line_width = width;
  return s;
}

// Bed, reference and computed levels against the distance upstream. The reference
// is drawn from `reference_level(x)` at 400 points so that its curve is smooth
// between the sections.
chart::Chart ProfileChart(const std::string& title, const PrismaticChannel& channel,
                          const StandardStepResult& result,
                          const std::function<double(double)>& reference_level) {
  chart::Chart c;
  c.title = title;
  c.x_label = "上流への距離 (m)";
  c.y_label = "標高 (m)";
  chart::Series bed = Line("河床高", kBedColour, chart::DashStyle::kSolid, 1.5);
  chart::Series reference = Line("参照解", kReferenceColour, chart::DashStyle::kDash, 1.5);
  chart::Series kawax = Line("Kawax 水位", kKawaxColour, chart::DashStyle::kSolid, 1.5);
  chart::Series critical = Line("限界水深の断面", kCriticalColour, chart::DashStyle::kSolid, 0);
  critical.marker = chart::Marker::kTriangle;
  // Computed points get markers only on channels of 60 sections or fewer.
  if (channel.sections <= 60) kawax.marker = chart::Marker::kCircle;
  const double length = Station(channel, channel.sections);
  for (int k = 0; k <= 400; ++k) {
    // 401 points, both ends included, length/400 apart.
    const double x = length * k / 400;
    bed.points.push_back({x, channel.bed(x)});
    reference.points.push_back({x, reference_level(x)});
  }
  for (const StandardStepRow& row : result.rows) {
    const double x = Station(channel, row.section);
    kawax.points.push_back({x, row.level});
    if (row.kind == StepRowKind::kCriticalLevel) critical.points.push_back({x, row.level});
  }
  // The reference goes over the computed line, dashed, so both stay visible
  // where they coincide.
  c.series = {bed, kawax, reference};
  // The critical series is added only when some row is a critical level.
  if (!critical.points.empty()) c.series.push_back(critical);
  return c;
}

}  // namespace kawax::validation
