/*
 * Writes the division boundary table as text: a header line, then for each section in order one
 * line per boundary, holding the section's KP, the boundary number and the ten parameters, left
 * side before right. The parameters are read from the section's boundary rows through a lambda
 * that prints an unset value as 0.
 */
#include "compute/output/division_section_data.h"

#include <algorithm>

#include "base/printf.h"
#include "model/document.h"

namespace kawax {

std::string DivisionSectionDataText(const Survey& survey) {
  std::string out =
      "  距離標, 境界No, 樹木高_L(m), 粗度係数n_L, 樹木上粗度係数n_L, 混合係数f_L, "
      "混合係数f'_L, 樹木高_R(m), 粗度係数n_R, 樹木上粗度係数n_R, 混合係数f_R, "
      "混合係数f'_R\r\n";
  for (int s = 1; s <= survey.section_count; ++s) {
    const Section& section = survey.section(s);
    // Only rows 1..9 hold boundaries, whatever the count says.
    const int count = std::clamp(section.division[kDivisionCountRow], 0, kMaxBoundaries);
    for (int b = 1; b <= count; ++b) {
      // Boundary b is read at index b, so index 0 of `boundary` is never printed.
      const auto& params = section.boundary[static_cast<size_t>(b)];
      const auto value = [&](BoundaryParam param) {
        const double v = params[param];
        return IsUnset(v) ? 0.0 : v;
      };
      // Each side lists its tree height first, unlike the declared order.
      AppendFormat(out,
                   "%8.3f,%7i,%12.3f,%12.3f,%18.3f,%12.3f,%13.3f,%12.3f,%12.3f,%18.3f,%12.3f,"
                   "%13.3f\r\n",
                   section.header.kp, b, value(kTreeHeightLeft), value(kRoughnessLeft),
                   value(kTreeRoughnessLeft), value(kMixingFLeft), value(kMixingFPrimeLeft),
                   value(kTreeHeightRight), value(kRoughnessRight), value(kTreeRoughnessRight),
                   value(kMixingFRight), value(kMixingFPrimeRight));
    }
  }
  return out;
}

}  // namespace kawax
