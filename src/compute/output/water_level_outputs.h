#pragma once
// Cross-section geometry below the planned high and the reference low water level
// of every section: average bed height, flow area and water-surface width.
//
// This geometry is the tables' own. It resembles the hydraulic flow area but
// differs from it in the crossing tests, the wall height and the rounding, and the
// tables must keep printing what they always printed; keep the two apart.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/survey.h"

namespace kawax {

struct SupplementaryData;

// The two levels per section slot; 999 = unset.
struct WaterLevels {
  std::array<float, kSectionSlots> high;  // planned high water level 計画高水位
  std::array<float, kSectionSlots> low;   // reference low water level 基準低水位

  WaterLevels() {
    high.fill(static_cast<float>(kUnset));
    low.fill(static_cast<float>(kUnset));
  }
};

WaterLevels LevelsFromSupplementary(const SupplementaryData& data);

// The levels typed into the supplementary data entry dialog: every section whose
// KP equals `kp_text` exactly (as 32-bit floats) gets each level whose text is not
// empty. Full-width digits, period, signs and spaces read as ASCII, blanks anywhere
// are dropped; a text that does not read as a number sets nothing
// (CheckWaterLevelEntry refuses it first).
WaterLevels LevelsFromEntry(const Survey& survey, const std::string& kp_text,
                            const std::string& high_text, const std::string& low_text);

// The message naming the first entry text that is not a number (or the KP left
// empty); empty when the entry can be taken.
std::string CheckWaterLevelEntry(const std::string& kp_text, const std::string& high_text,
                                 const std::string& low_text);

// What the three tables show of one section, each value rounded as printed;
// nullopt where the table leaves the column blank.
struct WaterLevelGeometry {
  std::optional<float> stake_average;  // average bed height between the water-edge stakes
  std::optional<float> high_average;   // average bed height below the planned high water level
  std::optional<float> low_average;    // ... below the reference low water level
  std::optional<float> high_area, low_area;
  std::optional<float> high_width, low_width;
  std::optional<float> shoulder_distance;
};

// The geometry of sections 1..section count (element 0 is section 1).
std::vector<WaterLevelGeometry> MeasureWaterLevels(const Survey& survey, const WaterLevels& levels);

// The result texts (cp932, CR LF), header line and one line per section.
std::string AverageBedHeightText(const Survey& survey, const WaterLevels& levels);
std::string FlowAreaText(const Survey& survey, const WaterLevels& levels);
std::string RiverWidthText(const Survey& survey, const WaterLevels& levels);

}  // namespace kawax
