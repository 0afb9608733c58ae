/*
 * Works out, for each subsection of a divided section at one water level, its flow area, wetted
 * perimeter, roughness, and the interface depths and mixing coefficients at its boundaries. Reset
 * builds the section's working copy, whose side limits and walls bound every span, and finds a
 * second, wall-free pair of limits that only the interfaces use. SetLevel then moves the level
 * without a rebuild. Area, PerimeterAndRoughness and Interfaces each read the division table
 * through SpanOf and Param, Properties gathers all three for one subsection, and every value is
 * rounded to 0.001.
 */
#include "compute/hydraulics/subsection_properties.h"

#include <algorithm>
#include <cmath>

#include "compute/hydraulics/section_geometry.h"
#include "model/legend.h"

namespace kawax {
namespace {

// Mixing coefficients that are not set take no part in the mixing.
double Coefficient(double v) { return IsUnset(v) ? 0.0 : v; }

}  // namespace

// Half-up rounding to three decimals, e.g. 1.2345 gives trunc(1235.0) / 1000 = 1.235; a negative
// value rounds toward zero after the 0.5 is added.
double RoundSubsectionValue(double v) { return std::trunc(v * 1000.0 + 0.5) / 1000.0; }

void SubsectionGeometry::Reset(const Section& section, double z) {
  section_ = &section;
  z_ = z;
  // A corrupt boundary count is clamped to 0..kMaxBoundaries, so SubsectionCount stays between 1
  // and kMaxBoundaries + 1.
  boundaries_ = std::clamp(section.division[kDivisionCountRow], 0, kMaxBoundaries);
  // The flow is measured between the limits of the section's working copy: the
  // levee shoulders or highest points, or walls at the computation range limits.
  BuildWorkingSection(section, static_cast<float>(z), work_);
  const int n = work_.point_count;
  const int m = work_.deepest;
  int e = 0;
  int range = 0;
  int shoulder = 0;
  float highest = -999.0f;

  // The interfaces have limits of their own: the outermost computation range
  // limit, else the levee shoulder, else the highest point of the side; no walls.
  for (int k = 1; k <= m; ++k) {
    const int code = section.point(k).legend;
    // The first range limit met going inward is kept (the outermost), the last shoulder met is
    // kept (the nearest m), and the strict > keeps the first, outermost, of equal highest points.
    if (code == legend::kRangeLimit && range == 0) range = k;
    if (code == legend::kLeveeShoulder) shoulder = k;
    if (section.point(k).h > highest) {
      highest = section.point(k).h;
      e = k;
    }
  }
  interface_left_ = range != 0 ? range : shoulder != 0 ? shoulder : e;
  e = 0;
  range = 0;
  shoulder = 0;
  highest = -999.0f;
  // Point m is scanned by both sides, as in the working copy; the k >= 1 guard stops at slot 1
  // when m is 0.
  for (int k = n; k >= m && k >= 1; --k) {
    const int code = section.point(k).legend;
    if (code == legend::kRangeLimit && range == 0) range = k;
    if (code == legend::kLeveeShoulder) shoulder = k;
    if (section.point(k).h > highest) {
      highest = section.point(k).h;
      e = k;
    }
  }
  interface_right_ = range != 0 ? range : shoulder != 0 ? shoulder : e;
}

// The spans and the interface limits fixed by Reset do not depend on the level, so only z_ and the
// wall heights need to follow.
void SubsectionGeometry::SetLevel(double z) {
  z_ = z;
  SetWorkingLevel(work_, static_cast<float>(z));
}

int SubsectionGeometry::SubsectionCount() const { return boundaries_ + 1; }

double SubsectionGeometry::Param(int row, int param) const {
  return section_->boundary[static_cast<size_t>(row)][static_cast<size_t>(param)];
}

bool SubsectionGeometry::HasTrees(int a) const {
  if (boundaries_ == 0) return false;
  return !IsUnset(Param(a, kTreeHeightLeft)) || !IsUnset(Param(a - 1, kTreeHeightRight));
}

// Subsection a runs from boundary point a - 1 to boundary point a, the outer subsections from the
// tree limit rows, clipped to the working copy's limits; a subsection wholly outside them comes
// back with wet false and contributes nothing.
SubsectionGeometry::Span SubsectionGeometry::SpanOf(int a) const {
  Span span;
  if (boundaries_ == 0) {
    span = {true, work_.left_limit, work_.right_limit};
    return span;
  }
  const auto& division = section_->division;
  const int left_end = a == 1 ? division[kLeftTreeLimitRow] : division[static_cast<size_t>(a - 1)];
  const int right_end =
      a == boundaries_ + 1 ? division[kRightTreeLimitRow] : division[static_cast<size_t>(a)];
  if (work_.right_limit < left_end || right_end < work_.left_limit) return span;
  span = {true, std::max(work_.left_limit, left_end), std::min(work_.right_limit, right_end)};
  // Points outside the working copy can only come from a damaged division table.
  span.v = std::clamp(span.v, 0, work_.point_count + 1);
  span.c = std::clamp(span.c, 0, work_.point_count + 1);
  return span;
}

// The horizontal distance from point k towards its neighbour at which the ground falls to height
// tree, by linear interpolation: H[k] = 10, neighbour 8, run 4, tree 9 gives (10 - 9) / 2 x 4 = 2.
double SubsectionGeometry::TreeLimitCut(int k, int towards, double tree) const {
  if (k < 1 || k > work_.point_count) return 0;
  const double drop = static_cast<double>(work_.h[k]) - work_.h[k + towards];
  // Level ground beside the limit point: there is no crossing to place.
  if (drop == 0) return 0;
  const double run = towards > 0 ? static_cast<double>(work_.l[k + 1]) - work_.l[k]
                                 : static_cast<double>(work_.l[k]) - work_.l[k - 1];
  return (work_.h[k] - tree) / drop * run;
}

// Slots outside 0..n + 1 read as ground at 0 m, so a bad division entry cannot index past the
// arrays.
double SubsectionGeometry::GroundAt(int k) const {
  return k >= 0 && k <= work_.point_count + 1 ? static_cast<double>(work_.h[k]) : 0.0;
}

// The canopy at the subsection's left boundary: that boundary's right-side tree height, else the
// ground height at the boundary point.
double SubsectionGeometry::CanopyLeft(int a) const {
  const double t = Param(a - 1, kTreeHeightRight);
  return IsUnset(t) ? GroundAt(section_->division[static_cast<size_t>(a - 1)]) : t;
}

double SubsectionGeometry::CanopyRight(int a) const {
  const double t = Param(a, kTreeHeightLeft);
  return IsUnset(t) ? GroundAt(section_->division[static_cast<size_t>(a)]) : t;
}

double SubsectionGeometry::Area(int a) const {
  if (a < 1 || a > SubsectionCount()) return 0;
  const Span span = SpanOf(a);
  if (!span.wet) return 0;
  const double z = z_;
  const double w = static_cast<double>(work_.l[span.c]) - work_.l[span.v];
  double area = 0;
  if (HasTrees(a)) {
    // Only the water above the canopy flows; the canopy line is the channel's bed.
    const auto& division = section_->division;
    // An end subsection is a rectangle of depth z - t over the span, narrowed by the cut where the
    // canopy meets the ground beside the tree limit point.
    if (a == 1) {
      const double t = Param(1, kTreeHeightLeft);
      const int k = division[kLeftTreeLimitRow];
      const double j = span.v == k ? TreeLimitCut(k, +1, t) : 0;
      if (z > t) area = (w - j) * (z - t);
    } else if (a == boundaries_ + 1) {
      const double t = Param(boundaries_, kTreeHeightRight);
      const int k = division[kRightTreeLimitRow];
      const double j = span.c == k ? TreeLimitCut(k, -1, t) : 0;
      if (z > t) area = (w - j) * (z - t);
    } else {
      const double t1 = CanopyLeft(a);
      const double t2 = CanopyRight(a);
      // In a middle subsection the canopy line slopes from t1 at the left to t2 at the right over
      // w; with t1 = 3, t2 = 1, z = 2 and w = 10 the water above it is a triangle of (1 x 1 x 10)
      // / (2 x 2) = 2.5.
      if (t2 < z && z <= t1) {
        area = (z - t2) * (z - t2) * w / (2 * (t1 - t2));
      } else if (z > t1 && z > t2) {
        area = ((z - t1) + (z - t2)) * w / 2;
      } else if (t1 < z && z <= t2) {
        area = (z - t1) * (z - t1) * w / (2 * (t2 - t1));
      }
    }
    return RoundSubsectionValue(area);
  }
  // Every dip of the ground under the level counts, connected or not.
  for (int k = span.v; k < span.c; ++k) {
    const double h0 = work_.h[k];
    const double h1 = work_.h[k + 1];
    const double dl = static_cast<double>(work_.l[k + 1]) - work_.l[k];
    // A segment wholly under the level adds a trapezoid; one crossing the level adds the triangle
    // between the crossing and its lower end; a segment at or above the level adds nothing.
    if (z > h0 && z > h1) {
      area += (z - h0 + z - h1) * dl / 2;
    } else if (h0 >= z && z > h1) {
      area += (z - h1) * (z - h1) * dl / (2 * (h0 - h1));
    } else if (h0 < z && z <= h1) {
      area += (z - h0) * (z - h0) * dl / (2 * (h1 - h0));
    }
  }
  return RoundSubsectionValue(area);
}

SubsectionPerimeter SubsectionGeometry::PerimeterAndRoughness(int a) const {
  SubsectionPerimeter result;
  if (a < 1 || a > SubsectionCount()) return result;
  const bool trees = HasTrees(a);

  // Roughness: the mean of the two values facing the subsection; an end subsection
  // has one boundary and takes its single facing value. Unset values enter as 999.
  if (boundaries_ == 0) {
    // Without boundaries there is a single subsection and its roughness is the constant 0.03.
    result.roughness = 0.03;
  } else {
    // Boundary a - 1 faces the subsection with its right side, boundary a with its left.
    const int right_side = trees ? kTreeRoughnessRight : kRoughnessRight;
    const int left_side = trees ? kTreeRoughnessLeft : kRoughnessLeft;
    // For the first subsection both terms read boundary 1's left-side value, so the mean is that
    // value itself; a middle subsection between 0.03 and 0.05 gets 0.04.
    const double left = a == 1 ? Param(1, left_side) : Param(a - 1, right_side);
    const double right =
        a == boundaries_ + 1 ? Param(boundaries_, right_side) : Param(a, left_side);
    result.roughness = RoundSubsectionValue((left + right) / 2);
  }

  const Span span = SpanOf(a);
  if (!span.wet) return result;
  const double z = z_;
  const double w = static_cast<double>(work_.l[span.c]) - work_.l[span.v];
  double sb = 0;
  if (trees) {
    const auto& division = section_->division;
    if (a == 1) {
      const double t = Param(1, kTreeHeightLeft);
      const int k = division[kLeftTreeLimitRow];
      // With trees, the wetted perimeter is the canopy line under the water, not the ground: for
      // an end subsection the span width less the cut, which is zero while the level is at or
      // below the canopy.
      if (z > t) sb = w - (span.v == k ? TreeLimitCut(k, +1, t) : 0);
    } else if (a == boundaries_ + 1) {
      const double t = Param(boundaries_, kTreeHeightRight);
      const int k = division[kRightTreeLimitRow];
      if (z > t) sb = w - (span.c == k ? TreeLimitCut(k, -1, t) : 0);
    } else {
      const double t1 = CanopyLeft(a);
      const double t2 = CanopyRight(a);
      if (t2 < z && z <= t1) {
        // Only the stretch of the sloping canopy line below the level counts, measured from where
        // the line meets the water down to its lower end.
        const double run = w * (z - t2) / (t1 - t2);
        sb = std::sqrt(run * run + (z - t2) * (z - t2));
      } else if (z > t1 && z > t2) {
        sb = std::sqrt(w * w + (t2 - t1) * (t2 - t1));
      } else if (t1 < z && z <= t2) {
        const double run = w * (z - t1) / (t2 - t1);
        sb = std::sqrt(run * run + (z - t1) * (z - t1));
      }
    }
    result.perimeter = RoundSubsectionValue(sb);
    return result;
  }
  for (int k = span.v; k < span.c; ++k) {
    const double h0 = work_.h[k];
    const double h1 = work_.h[k + 1];
    const double dl = static_cast<double>(work_.l[k + 1]) - work_.l[k];
    if (z > h0 && z > h1) {
      // A wholly submerged segment keeps the survey's single precision.
      const float fl = work_.l[k + 1] - work_.l[k];
      const float fh = work_.h[k + 1] - work_.h[k];
      sb += std::sqrt(fl * fl + fh * fh);
    } else if (h0 >= z && z > h1) {
      // For a segment crossing the level, only its length from the crossing to the lower point is
      // wetted.
      const double run = dl * (z - h1) / (h0 - h1);
      sb += std::sqrt(run * run + (z - h1) * (z - h1));
    } else if (h0 < z && z <= h1) {
      const double run = dl * (z - h0) / (h1 - h0);
      sb += std::sqrt(run * run + (z - h0) * (z - h0));
    }
  }
  result.perimeter = RoundSubsectionValue(sb);
  return result;
}

SubsectionInterfaces SubsectionGeometry::Interfaces(int a) const {
  SubsectionInterfaces result;
  if (boundaries_ == 0 || a < 1 || a > SubsectionCount()) return result;
  const double z = z_;

  // One interface at boundary row `b`: `own` is the tree height on this
  // subsection's side, `other` the one on the neighbour's side.
  auto measure = [&](int b, double own, double other, double& sw, double& swp) {
    // Base is this side's tree height, else the ground at the boundary point, from the survey
    // points rather than the working copy.
    const int point = std::clamp(section_->division[static_cast<size_t>(b)], 0, kMaxPoints);
    const double base = IsUnset(own) ? static_cast<double>(section_->points[point].h) : own;
    // A boundary at or outside the interface limits of Reset, or with water not above the base,
    // has no interface depth.
    if (z <= base || point <= interface_left_ || point >= interface_right_) {
      sw = swp = 0;
    } else if (IsUnset(other) || (!IsUnset(own) && own >= other)) {
      sw = 0;
      swp = z - base;
    } else if (z <= other) {
      sw = z - base;
      swp = 0;
    } else {
      sw = other - base;
      swp = z - other;
    }
    sw = RoundSubsectionValue(sw);
    swp = RoundSubsectionValue(swp);
  };

  const auto& boundary = section_->boundary;
  if (a >= 2) {
    const auto& p = boundary[static_cast<size_t>(a - 1)];
    // The left interface takes boundary a - 1's right-side coefficients and the right interface
    // boundary a's left-side ones, the sides facing this subsection; unset coefficients enter as
    // 0.
    result.f_left = RoundSubsectionValue(Coefficient(p[kMixingFRight]));
    result.fp_left = RoundSubsectionValue(Coefficient(p[kMixingFPrimeRight]));
    measure(a - 1, p[kTreeHeightRight], p[kTreeHeightLeft], result.sw_left, result.swp_left);
  }
  if (a <= boundaries_) {
    const auto& p = boundary[static_cast<size_t>(a)];
    result.f_right = RoundSubsectionValue(Coefficient(p[kMixingFLeft]));
    result.fp_right = RoundSubsectionValue(Coefficient(p[kMixingFPrimeLeft]));
    measure(a, p[kTreeHeightLeft], p[kTreeHeightRight], result.sw_right, result.swp_right);
  }
  return result;
}

// SpanOf is worked out again by each of the three calls, so the values all come from the same
// level and spans.
SubsectionProperties SubsectionGeometry::Properties(int a) const {
  SubsectionProperties p;
  const SubsectionPerimeter perimeter = PerimeterAndRoughness(a);
  const SubsectionInterfaces interfaces = Interfaces(a);
  p.area = Area(a);
  p.perimeter = perimeter.perimeter;
  p.roughness = perimeter.roughness;
  p.sw_left = interfaces.sw_left;
  p.f_left = interfaces.f_left;
  p.sw_right = interfaces.sw_right;
  p.f_right = interfaces.f_right;
  p.swp_left = interfaces.swp_left;
  p.fp_left = interfaces.fp_left;
  p.swp_right = interfaces.swp_right;
  p.fp_right = interfaces.fp_right;
  return p;
}

// Each call builds a SubsectionGeometry of its own; a command trying many levels or subsections at
// one section can keep one object and call SetLevel instead.
double GetSubsectionArea(const Section& section, int a, double z) {
  return SubsectionGeometry(section, z).Area(a);
}

SubsectionPerimeter GetSubsectionPerimeterAndRoughness(const Section& section, int a, double z) {
  return SubsectionGeometry(section, z).PerimeterAndRoughness(a);
}

SubsectionInterfaces GetSubsectionInterfaces(const Section& section, int a, double z) {
  return SubsectionGeometry(section, z).Interfaces(a);
}

}  // namespace kawax
