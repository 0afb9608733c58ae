#pragma once
// A chart as plain data: what to draw, not how. The core computes charts (the
// longitudinal profile of the survey, computed water surfaces); the Qt layer draws
// them (view/chart_painter.h) on screen, into PNG, SVG or PDF. Texts are cp932 like
// every text of the core.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace kawax::chart {

// A missing value: the line of a series breaks there instead of dropping to 0.
inline constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();
inline bool IsMissing(double v) { return v != v; }

struct Colour {
  std::uint8_t red = 0, green = 0, blue = 0;
};

enum class DashStyle { kSolid, kDash, kDot, kDashDot };
enum class Marker { kNone, kCircle, kSquare, kTriangle, kCross, kDiamond };

// The vertical axis a series or band is read against: the left one, or a second
// one on the right for values of another kind (an energy slope beside heights).
enum class Axis { kLeft, kRight };

struct Point {
  double x = 0;
  double y = 0;  // kMissing leaves a gap
};

struct Series {
  std::string name;  // in the legend; a series without a name stays out of it
  Colour colour;
  DashStyle dash = DashStyle::kSolid;
  double line_width = 1.5;  // pixels at 96 dpi; 0 draws the markers only
  Marker marker = Marker::kNone;
  std::vector<Point> points;
  Axis axis = Axis::kLeft;
};

// A shaded area between a lower and an upper line (the water between the bed and
// the water level, the change between two surveys). A missing value at either
// edge breaks the area as it breaks a line.
struct BandPoint {
  double x = 0;
  double low = 0;
  double high = 0;
};

struct Band {
  std::string name;  // in the legend when not empty
  Colour colour;
  std::uint8_t opacity = 80;  // 0 transparent .. 255 opaque
  std::vector<BandPoint> points;
  Axis axis = Axis::kLeft;
};

// A vertical line across the plot at one x (the section shown in the form), with
// a short label at its top.
struct XMark {
  double x = 0;
  Colour colour;
  std::string label;
};

struct Chart {
  std::string title;
  std::string x_label;
  std::string y_label;
  std::string y2_label;     // the right axis, drawn when a series or band uses it
  std::vector<Band> bands;  // drawn first, under the lines
  std::vector<Series> series;
  std::vector<XMark> x_marks;

  bool UsesAxis(Axis axis) const;
};

// The range of the values of every series, missing ones left out. Empty when the
// chart has no value.
struct Range {
  double low = 0;
  double high = 0;
  bool empty = true;
  void Add(double v);
};
// Over the series and bands; the vertical one over those of one axis.
Range XRange(const Chart& chart);
Range YRange(const Chart& chart, Axis axis = Axis::kLeft);

// Tick marks of an axis: every multiple of `step` from `first` up to `last`.
struct Ticks {
  double first = 0;
  double step = 1;
  int count = 0;
  int decimals = 0;  // the fraction digits a label needs to tell the ticks apart
  double Value(int i) const { return first + step * i; }
};

// The smallest step of 1, 2 or 5 times a power of ten that is at least `at_least`.
double NiceStep(double at_least);

// The ticks of [low, high] at `step`: the multiples of the step inside the range.
Ticks TicksAt(double low, double high, double step);

// Widens [low, high] to whole multiples of the nice step that gives about
// `target_ticks` ticks, so that the axis starts and ends on a tick; an empty or
// zero-width range gets a width of its own.
Range RoundedRange(Range range, int target_ticks);

// A tick label: the value with the ticks' fraction digits, C locale, "-0" as "0".
std::string TickLabel(double value, int decimals);

// What the chart shows at the x nearest `x` that has a value, within `tolerance`
// of it: a line with the x axis title and that x, then a line per named series
// with a value there (heights to the millimetre as the tables print them, values
// of the right axis with seven decimals). Empty when no value lies that near; for
// the readout under the mouse.
std::optional<std::string> ReadingAt(const Chart& chart, double x, double tolerance);

// The file formats a chart is written in; the drawing itself is the Qt layer's.
enum class ChartFileFormat { kPng, kSvg, kPdf };

// The format of a file name ending in .png, .svg or .pdf (any case); none else.
std::optional<ChartFileFormat> ChartFileFormatOf(const std::string& path);

}  // namespace kawax::chart
