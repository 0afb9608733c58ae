#pragma once
// The points that the exchange files take from each side of a section: the deepest
// bed splits the section, and on each side the levee shoulder and the water-edge
// stake nearest to it count.
#include "model/survey.h"

namespace kawax {

struct SectionSides {
  int deepest = 0;           // last legend-48 point; 0 when there is none
  int split = 0;             // the deepest bed, or point count / 2 without one
  int left_shoulder = 0;     // last legend-3 point among 1..split; 0 when none
  int right_shoulder = 0;    // first legend-3 point among split..n; 0 when none
  int left_water_edge = 0;   // last legend-12 point among 1..split
  int right_water_edge = 0;  // first legend-12 point among split..n
};

// Which codes are levee shoulders: the DB format writes the landside shoulder 33 as
// a 3, so the shoulders its export names are those of the points as written.
enum class ShoulderCodes { kLeveeShoulder, kLeveeOrLandsideShoulder };

SectionSides FindSectionSides(const Section& section,
                              ShoulderCodes shoulders = ShoulderCodes::kLeveeShoulder);

}  // namespace kawax
