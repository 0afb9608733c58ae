#pragma once
// The area between two ground lines of the same cross-section surveyed in two
// years: where the base line lies above the other (fill, 堆積) and where below it
// (cut, 洗掘). The areas are exact for the two polylines: every crossing of the
// lines is computed, nothing is sampled.
#include <optional>
#include <span>
#include <vector>

#include "model/survey.h"

namespace kawax {

struct GroundPoint {
  double l = 0;  // m, the L every consumer uses (L scale and offset applied)
  double h = 0;  // m
};

// The decimal of three places that a stored value stands for: heights, distances
// and L are read and typed to the millimetre and held as floats, whose nearest
// float to 12.3 is 12.30000019. Taken as it is, the difference of two such heights
// (0.1000003) makes a reach volume of 5,276.004 m³ where the survey says
// 5,276.000. A value that is not the float of a three-place decimal (an L scaled
// by a factor) is taken as it is.
double StoredDecimal(float value);

// The ground line of a section: its points 1..n in order as a function of L. A
// point left of an earlier one (an overhang, or a slip in the survey) is taken at
// the L of that earlier point, so the line never runs back and the area between two
// lines stays defined; points at one L make a vertical step.
void GroundLineOf(const Section& section, std::vector<GroundPoint>& line);

struct LRange {
  double from = 0;
  double to = 0;
};

// The L range of a section inside its computation range limits (legend 50): from the
// first limit left of the deepest bed to the last one right of it, as the water-level
// tables close the section there; a side without a limit is open (infinite).
LRange ComputationRange(const Section& section);

// The L range both lines cover, inside `clip`; none when they share no length.
std::optional<LRange> SharedRange(std::span<const GroundPoint> base,
                                  std::span<const GroundPoint> other, LRange clip);

struct CutFill {
  double fill = 0;  // m², base above the other
  double cut = 0;   // m², base below the other
  double Net() const { return fill - cut; }
};

// Fill and cut between the lines over `range`, which both lines must cover.
// Swapping the lines swaps fill and cut exactly; identical lines give zero.
CutFill CutAndFill(std::span<const GroundPoint> base, std::span<const GroundPoint> other,
                   LRange range);

// The two lines over `range` at every break point of either and every crossing:
// between two consecutive entries both lines are straight and the base stays on one
// side of the other, so each piece is all fill or all cut (for drawing them).
struct DifferencePoint {
  double l = 0;
  double base_h = 0;
  double other_h = 0;
};
void DifferenceProfile(std::span<const GroundPoint> base, std::span<const GroundPoint> other,
                       LRange range, std::vector<DifferencePoint>& out);

}  // namespace kawax
