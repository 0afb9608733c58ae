#include "formats/section_sides.h"

#include <algorithm>

#include "model/legend.h"
#include "model/section_queries.h"

namespace kawax {

SectionSides FindSectionSides(const Section& section, ShoulderCodes shoulders) {
  SectionSides sides;
  const int n = std::min(section.header.point_count, kMaxPoints);
  const auto& p = section.points;
  sides.deepest = FindDeepestBed(section).last;
  sides.split = sides.deepest > 0 ? sides.deepest : n / 2;
  const auto is_shoulder = [shoulders](int code) {
    return code == legend::kLeveeShoulder ||
           (shoulders == ShoulderCodes::kLeveeOrLandsideShoulder &&
            code == legend::kLandsideShoulder);
  };

  // Without a deepest bed the middle point belongs to both sides; point slot 0 is
  // never a point, so a section of 0 or 1 points starts its right side at 1.
  for (int k = 1; k <= sides.split; ++k) {
    if (is_shoulder(p[k].legend)) sides.left_shoulder = k;
    if (p[k].legend == legend::kWaterEdge) sides.left_water_edge = k;
  }
  for (int k = n; k >= std::max(sides.split, 1); --k) {
    if (is_shoulder(p[k].legend)) sides.right_shoulder = k;
    if (p[k].legend == legend::kWaterEdge) sides.right_water_edge = k;
  }
  return sides;
}

}  // namespace kawax
