#include "compute/compare/ground_difference.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "compute/output/section_sides.h"
#include "model/legend.h"

namespace kawax {
namespace {

// Walks a ground line from left to right and gives its height on the segment that
// covers an interval between two consecutive break points of both lines.
class SegmentWalker {
 public:
  explicit SegmentWalker(std::span<const GroundPoint> line) : line_(line) {}

  // Moves to the segment that covers (x0, x1): the first one with a length that
  // ends after x0. Callers ask with increasing x0, and every point of the line is a
  // break point, so one segment covers the whole interval.
  void MoveTo(double x0) {
    while (i_ + 2 < line_.size() && line_[i_ + 1].l <= x0) {
      ++i_;
    }
  }

  double HeightAt(double x) const {
    const GroundPoint& a = line_[i_];
    const GroundPoint& b = line_[i_ + 1];
    if (b.l == a.l) return b.h;
    return a.h + (x - a.l) * (b.h - a.h) / (b.l - a.l);
  }

 private:
  std::span<const GroundPoint> line_;
  size_t i_ = 0;
};

// Adds the area of one interval of width `w`, where the difference base − other
// runs linearly from d0 to d1, to fill (positive part) and cut (negative part).
void AddInterval(double d0, double d1, double w, CutFill& areas) {
  if (d0 >= 0 && d1 >= 0) {
    areas.fill += (d0 + d1) * 0.5 * w;
  } else if (d0 <= 0 && d1 <= 0) {
    areas.cut -= (d0 + d1) * 0.5 * w;
  } else {
    // The lines cross at the fraction t of the interval: two triangles.
    const double t = d0 / (d0 - d1);
    if (d0 > 0) {
      areas.fill += d0 * t * w * 0.5;
      areas.cut -= d1 * (1 - t) * w * 0.5;
    } else {
      areas.cut -= d0 * t * w * 0.5;
      areas.fill += d1 * (1 - t) * w * 0.5;
    }
  }
}

}  // namespace

double StoredDecimal(float value) {
  const double decimal = std::round(static_cast<double>(value) * 1000) / 1000;
  return static_cast<float>(decimal) == value ? decimal : static_cast<double>(value);
}

void GroundLineOf(const Section& section, std::vector<GroundPoint>& line) {
  const int n = OutputPointCount(section);
  line.clear();
  line.reserve(static_cast<size_t>(n));
  double reach = -std::numeric_limits<double>::infinity();
  for (int k = 1; k <= n; ++k) {
    reach = std::max(reach, StoredDecimal(section.TransformedL(k)));
    line.push_back({reach, StoredDecimal(section.points[static_cast<size_t>(k)].h)});
  }
}

LRange ComputationRange(const Section& section) {
  const int n = OutputPointCount(section);
  const int m = DeepestOrMiddle(section);
  LRange range{-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
  for (int k = 1; k <= m; ++k) {
    if (section.points[static_cast<size_t>(k)].legend == legend::kRangeLimit) {
      range.from = section.TransformedL(k);
      break;
    }
  }
  for (int k = n; k >= std::max(m, 1); --k) {
    if (section.points[static_cast<size_t>(k)].legend == legend::kRangeLimit) {
      range.to = section.TransformedL(k);
      break;
    }
  }
  return range;
}

std::optional<LRange> SharedRange(std::span<const GroundPoint> base,
                                  std::span<const GroundPoint> other, LRange clip) {
  if (base.size() < 2 || other.size() < 2) return std::nullopt;
  const LRange range{std::max({base.front().l, other.front().l, clip.from}),
                     std::min({base.back().l, other.back().l, clip.to})};
  if (!(range.to > range.from)) return std::nullopt;
  return range;
}

namespace {

// Calls visit(x0, x1, base at x0, base at x1, other at x0, other at x1) for every
// interval between consecutive break points of both lines inside the range.
template <typename Visit>
void ForEachInterval(std::span<const GroundPoint> base, std::span<const GroundPoint> other,
                     LRange range, Visit visit) {
  SegmentWalker base_walker(base);
  SegmentWalker other_walker(other);
  size_t ib = 0;
  size_t io = 0;
  const auto next_break = [&](double after) {
    while (ib < base.size() && base[ib].l <= after) ++ib;
    while (io < other.size() && other[io].l <= after) ++io;
    double x = range.to;
    if (ib < base.size()) x = std::min(x, base[ib].l);
    if (io < other.size()) x = std::min(x, other[io].l);
    return x;
  };
  double x0 = range.from;
  while (x0 < range.to) {
    const double x1 = next_break(x0);
    base_walker.MoveTo(x0);
    other_walker.MoveTo(x0);
    visit(x0, x1, base_walker.HeightAt(x0), base_walker.HeightAt(x1), other_walker.HeightAt(x0),
          other_walker.HeightAt(x1));
    x0 = x1;
  }
}

}  // namespace

CutFill CutAndFill(std::span<const GroundPoint> base, std::span<const GroundPoint> other,
                   LRange range) {
  // Between two break points both lines are straight.
  CutFill areas;
  ForEachInterval(base, other, range,
                  [&](double x0, double x1, double b0, double b1, double o0, double o1) {
                    AddInterval(b0 - o0, b1 - o1, x1 - x0, areas);
                  });
  return areas;
}

void DifferenceProfile(std::span<const GroundPoint> base, std::span<const GroundPoint> other,
                       LRange range, std::vector<DifferencePoint>& out) {
  out.clear();
  ForEachInterval(base, other, range,
                  [&](double x0, double x1, double b0, double b1, double o0, double o1) {
                    // Each interval starts with its left end; vertical steps give two
                    // entries at one L.
                    out.push_back({x0, b0, o0});
                    const double d0 = b0 - o0;
                    const double d1 = b1 - o1;
                    if ((d0 > 0 && d1 < 0) || (d0 < 0 && d1 > 0)) {
                      const double t = d0 / (d0 - d1);
                      const double h = b0 + (b1 - b0) * t;
                      out.push_back({x0 + (x1 - x0) * t, h, h});
                    }
                    out.push_back({x1, b1, o1});
                  });
}

}  // namespace kawax
