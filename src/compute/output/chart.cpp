/*
 * Computes what a chart painter needs from a chart's plain data: the x and y extents of its series
 * and bands, nice tick steps and tick positions, an axis range widened to whole steps, tick
 * labels, the text read out at an x, and a file format from a file name. XRange and YRange build a
 * Range through Add, which skips missing and infinite values. RoundedRange picks its step with
 * NiceStep, and TicksAt places ticks at a given step. No state is kept between calls.
 */
#include "compute/output/chart.h"

#include <algorithm>
#include <cmath>

#include "base/printf.h"

namespace kawax::chart {

// The first value sets both ends and later ones only stretch them, so low <= high once empty is
// false; NaN and ±infinity leave the range untouched.
void Range::Add(double v) {
  if (IsMissing(v) || std::isinf(v)) return;
  if (empty) {
    low = high = v;
    empty = false;
    return;
  }
  low = std::min(low, v);
  high = std::max(high, v);
}

// Only series and bands are looked at; x marks have no axis.
bool Chart::UsesAxis(Axis axis) const {
  for (const Series& s : series) {
    if (s.axis == axis) return true;
  }
  for (const Band& b : bands) {
    if (b.axis == axis) return true;
  }
  return false;
}

// Only x values of drawn points count: a series point with a missing or infinite y, or a band
// point with an edge that is not finite, adds no x. Every axis counts here, unlike YRange.
Range XRange(const Chart& chart) {
  Range range;
  for (const Series& s : chart.series) {
    for (const Point& p : s.points) {
      if (std::isfinite(p.y)) range.Add(p.x);
    }
  }
  for (const Band& b : chart.bands) {
    for (const BandPoint& p : b.points) {
      if (std::isfinite(p.low) && std::isfinite(p.high)) range.Add(p.x);
    }
  }
  return range;
}

// Band edges are added only in pairs, so a band point with one missing edge adds neither edge.
Range YRange(const Chart& chart, Axis axis) {
  Range range;
  for (const Series& s : chart.series) {
    if (s.axis != axis) continue;
    for (const Point& p : s.points) range.Add(p.y);
  }
  for (const Band& b : chart.bands) {
    if (b.axis != axis) continue;
    for (const BandPoint& p : b.points) {
      if (std::isfinite(p.low) && std::isfinite(p.high)) {
        range.Add(p.low);
        range.Add(p.high);
      }
    }
  }
  return range;
}

// Zero, negative, NaN and infinite input all give 1. Example: 0.3 gives power 0.1; 0.1 and 0.2 are
// too small, so 0.5 is returned.
double NiceStep(double at_least) {
  if (!(at_least > 0) || std::isinf(at_least)) return 1;
  double power = std::pow(10.0, std::floor(std::log10(at_least)));
  for (;;) {
    for (const double factor : {1.0, 2.0, 5.0}) {
      // A relative margin so that 0.3 / 3 = 0.09999999999999999 still picks 0.1.
      if (factor * power >= at_least * (1 - 1e-9)) return factor * power;
    }
    // With at_least 7, power 1 fails at 1, 2 and 5, so the next round returns 10.
    power *= 10;
  }
}

Ticks TicksAt(double low, double high, double step) {
  Ticks ticks;
  ticks.step = step;
  const double eps = step * 1e-9;
  // Example: low 0.3, high 1.2, step 0.5 gives first 0.5, last 1.0, one step, count 2 and decimals
  // 1.
  ticks.first = std::ceil((low - eps) / step) * step;
  const double last = std::floor((high + eps) / step) * step;
  // The number of steps is range-checked before it becomes an int: a step far too
  // small for the range (or a range that is not finite) gives no ticks.
  const double steps = (last - ticks.first) / step;
  // No multiple inside the range makes last fall below first, giving count 0; lround keeps
  // 1.9999999 steps from truncating to 1.
  ticks.count =
      last + eps >= ticks.first && steps < 1e6 ? static_cast<int>(std::lround(steps)) + 1 : 0;
  // The fewest fraction digits that show the step exactly: 0.5 one, 0.25 two.
  ticks.decimals = 0;
  // Stops at 12 digits for a step that never scales to a whole number.
  for (double scaled = step; ticks.decimals < 12; scaled *= 10, ++ticks.decimals) {
    if (std::fabs(scaled - std::round(scaled)) <= 1e-6 * scaled) break;
  }
  return ticks;
}

// Example: 0.3..9.7 with 5 ticks gives NiceStep(1.88) = 2 and the range 0..10; a lone value 20
// first becomes 19..21, and a lone 0 becomes -1..1.
Range RoundedRange(Range range, int target_ticks) {
  if (range.empty) {
    range = {0, 1, false};
  } else if (range.high == range.low) {
    const double half = range.low == 0 ? 1 : std::fabs(range.low) * 0.05;
    range.low -= half;
    range.high += half;
  }
  const double step = NiceStep((range.high - range.low) / std::max(1, target_ticks));
  // The 1e-9 keeps a bound that already sits on a multiple, give or take rounding, from moving out
  // one more step.
  range.low = std::floor(range.low / step + 1e-9) * step;
  range.high = std::ceil(range.high / step - 1e-9) * step;
  return range;
}

// The first pass looks at every series whatever its axis or name; bands are never read.
std::optional<std::string> ReadingAt(const Chart& chart, double x, double tolerance) {
  // The x of a drawn point nearest `x`.
  std::optional<double> nearest;
  for (const Series& s : chart.series) {
    for (const Point& p : s.points) {
      if (!std::isfinite(p.y) || std::fabs(p.x - x) > tolerance) continue;
      if (!nearest || std::fabs(p.x - x) < std::fabs(*nearest - x)) nearest = p.x;
    }
  }
  if (!nearest) return std::nullopt;
  std::string text = Format("%s  %.3f", chart.x_label.c_str(), *nearest);
  for (const Series& s : chart.series) {
    if (s.name.empty()) continue;
    // Points are compared exactly: the series of one chart share their x values.
    const auto at = std::find_if(s.points.begin(), s.points.end(), [&](const Point& p) {
      return p.x == *nearest && std::isfinite(p.y);
    });
    if (at == s.points.end()) continue;
    AppendFormat(text, s.axis == Axis::kRight ? "\n%s  %.7f" : "\n%s  %.3f", s.name.c_str(), at->y);
  }
  return text;
}

std::string TickLabel(double value, int decimals) {
  std::string text = Format("%.*f", decimals, value);
  // -0.00 and the like read as 0.
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

// Only a dot after the last '/' starts the extension, so a dot in a directory name gives no
// format; only ASCII capitals are lowered.
std::optional<ChartFileFormat> ChartFileFormatOf(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (ext == "png") return ChartFileFormat::kPng;
  if (ext == "svg") return ChartFileFormat::kSvg;
  if (ext == "pdf") return ChartFileFormat::kPdf;
  return {};
}

}  // namespace kawax::chart
