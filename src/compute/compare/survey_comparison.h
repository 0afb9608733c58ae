#pragma once
// Comparison of a survey with surveys of other years (経年比較): per section, the
// fill and cut between the two ground lines and the change of the deepest bed, of
// the average bed height, flow area and width below the planned high water level,
// and of the stake and levee heights; between sections, the fill and cut volumes by
// the average end area method, and their net total from the downstream end.
//
// Every change is base − other: with the newer survey as the base, a positive
// change is a rise of the bed (or a gain of flow area) since the other survey.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "compute/compare/ground_difference.h"
#include "compute/output/section_level_outputs.h"
#include "compute/output/water_level_outputs.h"
#include "model/survey.h"

namespace kawax {

// Sections of two surveys are the same section when their KPs differ by less than
// this (km): half a metre, so that 1.2 and 1.2001 written by two offices match.
inline constexpr double kKpMatchTolerance = 0.0005;

// A survey of another year, read by the caller with its height correction applied
// (ShiftHeights).
struct ComparedSurvey {
  const Survey* survey = nullptr;
  std::string name;    // cp932, what the table's 比較測量 column shows
  WaterLevels levels;  // for its own sections; a section matched with a base section
                       // is measured at the base section's levels instead
};

// Adds `dz` (m) to every height of sections 1..section count: the points and the
// header heights that have a value (0 stays no value). For a survey measured
// against another vertical datum.
void ShiftHeights(Survey& survey, float dz);

// One section of one survey, as the longitudinal tables give it.
struct SectionValues {
  double kp = 0;
  std::optional<float> deepest_bed;  // the deepest bed table's height
  std::optional<float> average_bed;  // average bed height below the planned high water level
  std::optional<float> flow_area;    // flow area below it
  std::optional<float> width;        // water-surface width there
  std::optional<float> left_stake, right_stake;  // header stake heights
  LeveeHeights levees;
};

// Sections 1..section count of a survey at `levels` (element 0 is section 1).
std::vector<SectionValues> ValuesOfSections(const Survey& survey, const WaterLevels& levels);

// Why a row of the table has no areas.
enum class RowNote {
  kNone,
  kOnlyInBase,     // the other survey has no section of this KP
  kOnlyInOther,    // the base survey has none
  kNoSharedRange,  // both have it, but the ground lines share no length of L
};

struct ComparisonRow {
  double kp = 0;
  int base_section = 0;   // 0 for a section only in the other survey
  int other_section = 0;  // 0 for a section only in the base survey
  RowNote note = RowNote::kNone;
  std::optional<CutFill> areas;
  std::optional<double> deepest_bed_change;
  std::optional<double> average_bed_change;
  std::optional<double> flow_area_change;
  std::optional<double> width_change;
  std::optional<double> left_stake_change, right_stake_change;
  std::optional<double> left_levee_change, right_levee_change;
  // The reach from the previous section with areas to this one (its upstream end);
  // none on the first such section.
  std::optional<double> reach_fill, reach_cut;  // m³
  std::optional<double> cumulative;             // net m³ from the downstream end
};

// The base survey against one other survey: a row per base section in its order,
// and the sections only the other survey has, placed by KP.
struct SurveyComparison {
  std::string name;
  std::vector<ComparisonRow> rows;
};

struct SurveyProfileValues {
  std::string name;
  std::vector<SectionValues> sections;
};

struct Comparison {
  std::vector<SurveyComparison> comparisons;  // one per other survey, in their order
  std::vector<SurveyProfileValues> profiles;  // the base first, then each other survey
};

// The section of `other` that matches base KP `kp`: the nearest within the
// tolerance, the first of equally near ones; 0 when none.
int MatchingSection(const Survey& other, double kp);

// Compares `base` (measured at `base_levels`) with each of `others`.
Comparison CompareSurveys(const Survey& base, const std::string& base_name,
                          const WaterLevels& base_levels, std::span<const ComparedSurvey> others);

}  // namespace kawax
