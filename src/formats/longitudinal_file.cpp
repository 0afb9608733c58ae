/*
 * Writes the longitudinal result file: LongitudinalLine finds a section's shoulders, deepest point
 * and water-edge stakes with FindSectionSides and formats nine fields. WriteLongitudinalFile joins
 * the lines of sections 1..section count, and SaveLongitudinalFile passes those bytes to
 * SaveFileSafely.
 */
#include "formats/longitudinal_file.h"

#include "base/file_bytes.h"
#include "formats/native_file.h"
#include "base/printf.h"
#include "formats/section_sides.h"
#include "model/section_analysis.h"

namespace kawax {

std::string LongitudinalLine(const Section& section) {
  const SectionHeader& h = section.header;
  const SectionSides sides = FindSectionSides(section);
  const auto& p = section.points;
  // An index of 0 or less means the side was not found; the height is then 0.
  const float left_shoulder = sides.left_shoulder > 0 ? p[sides.left_shoulder].h : 0.0f;
  const float right_shoulder = sides.right_shoulder > 0 ? p[sides.right_shoulder].h : 0.0f;
  const float deepest = sides.deepest > 0 ? p[sides.deepest].h : 0.0f;
  // The mean ground height between the water-edge stakes is computed as the inland
  // value between two legend-28 points is (stored L, rounded to 0.001).
  float average = 0.0f;
  // Needs both water edges; with either missing the average stays 0.
  if (sides.left_water_edge > 0 && sides.right_water_edge > 0) {
    average = InlandValue(section, 2, sides.left_water_edge, sides.right_water_edge);
  }
  std::string line = Format("%8.3f,%8.3f,%8.3f,%8.3f,%8.3f,%8.3f,%8.3f,%8.3f,%8i\r\n", h.kp,
                            h.flow_distance, h.left_stake_height, h.right_stake_height,
                            left_shoulder, right_shoulder, deepest, average, h.survey_date);
  // A field of 0, such as a missing shoulder, becomes eight blanks here.
  BlankZeroFields(line);
  return line;
}

std::string WriteLongitudinalFile(const Survey& survey) {
  std::string out;
  for (int s = 1; s <= survey.section_count; ++s) out += LongitudinalLine(survey.section(s));
  return out;
}

bool SaveLongitudinalFile(const std::string& path, const Survey& survey, std::string& message) {
  return SaveFileSafely(path, WriteLongitudinalFile(survey), message);
}

}  // namespace kawax
