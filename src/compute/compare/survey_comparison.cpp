/*
 * Compares a base survey with other surveys section by section. CompareSurveys measures the base
 * once at its own levels and then hands each other survey to CompareWith. CompareWith matches
 * sections by KP, measures the other survey with matched sections at the base levels, and builds
 * one row per base section from PairRow. It then adds the reach volumes with AddVolumes and merges
 * in the other survey's unmatched sections by KP. ShiftHeights stands apart: it is applied to an
 * other survey before it is compared.
 */
#include "compute/compare/survey_comparison.h"

#include <algorithm>
#include <cmath>

#include "compute/output/section_sides.h"

namespace kawax {
namespace {

// A header stores 0 for a missing height, so 0 becomes nullopt and Change then leaves that
// column's change empty.
std::optional<float> HeaderHeight(float value) {
  if (value == 0.0f) return std::nullopt;  // a header height of 0 is no value
  return value;
}

std::optional<double> Change(const std::optional<float>& base, const std::optional<float>& other) {
  if (!base || !other) return std::nullopt;
  return static_cast<double>(*base) - static_cast<double>(*other);
}

// Only heights that have a value move, so 0 keeps meaning no value after the shift.
void ShiftHeader(float& height, float dz) {
  if (height != 0.0f) height += dz;
}

// The levels of the other survey's sections: its own, except that a section matched
// with a base section is measured at the base section's levels, so that both years
// are compared below the same water surface.
WaterLevels LevelsForOther(const ComparedSurvey& other, const std::vector<int>& match,
                           const WaterLevels& base_levels) {
  WaterLevels levels = other.levels;
  // match is indexed by base section number (element 0 unused), and 0 marks a base section with no
  // partner; levels are indexed by section number as well.
  for (size_t s = 1; s < match.size(); ++s) {
    const auto o = static_cast<size_t>(match[s]);
    if (o == 0) continue;
    levels.high[o] = base_levels.high[s];
    levels.low[o] = base_levels.low[s];
  }
  return levels;
}

// base_line and other_line are scratch buffers refilled for each pair. The shared range is clipped
// by the base section's computation range only. A pair with no shared length keeps no areas but
// still gets every value change.
ComparisonRow PairRow(const Section& base_section, const Section& other_section,
                      const SectionValues& b, const SectionValues& o,
                      std::vector<GroundPoint>& base_line, std::vector<GroundPoint>& other_line) {
  ComparisonRow row;
  row.kp = b.kp;
  GroundLineOf(base_section, base_line);
  GroundLineOf(other_section, other_line);
  if (const auto range = SharedRange(base_line, other_line, ComputationRange(base_section))) {
    row.areas = CutAndFill(base_line, other_line, *range);
  } else {
    row.note = RowNote::kNoSharedRange;
  }
  row.deepest_bed_change = Change(b.deepest_bed, o.deepest_bed);
  row.average_bed_change = Change(b.average_bed, o.average_bed);
  row.flow_area_change = Change(b.flow_area, o.flow_area);
  row.width_change = Change(b.width, o.width);
  row.left_stake_change = Change(b.left_stake, o.left_stake);
  row.right_stake_change = Change(b.right_stake, o.right_stake);
  row.left_levee_change = Change(b.levees.left, o.levees.left);
  row.right_levee_change = Change(b.levees.right, o.levees.right);
  return row;
}

// Fill and cut volumes of each reach between consecutive rows with areas, by the
// average end area method over the base survey's flow-centre distances (the
// distance of a section is the length of the reach below it), and the net total
// from the downstream end. A section in between without areas adds its distance.
void AddVolumes(const Survey& base, std::vector<ComparisonRow>& rows) {
  const ComparisonRow* previous = nullptr;
  double distance = 0;
  double total = 0;
  for (ComparisonRow& row : rows) {
    // A row with base section 0 has no flow distance on the base survey, so it neither adds
    // distance nor ends a reach.
    if (row.base_section == 0) continue;  // not on the base survey's flow-centre line
    if (previous != nullptr) {
      // A section's own flow distance is added, including sections without areas, so a reach spans
      // them. Example: A with areas, B without (100 m), C with areas (200 m) gives C a reach of
      // 300 m.
      distance += StoredDecimal(base.section(row.base_section).header.flow_distance);
    }
    if (!row.areas) continue;
    if (previous != nullptr) {
      // Average end area: fill areas of 4 and 6 m² over 300 m give 1,500 m³.
      const double fill = (previous->areas->fill + row.areas->fill) * 0.5 * distance;
      const double cut = (previous->areas->cut + row.areas->cut) * 0.5 * distance;
      row.reach_fill = fill;
      row.reach_cut = cut;
      total += fill - cut;
    }
    // Set on every row with areas; the first such row gets 0 and no reach volumes.
    row.cumulative = total;
    previous = &row;
    distance = 0;
  }
}

SurveyComparison CompareWith(const Survey& base, const std::vector<SectionValues>& base_values,
                             const WaterLevels& base_levels, const ComparedSurvey& other,
                             std::vector<SectionValues>& other_values) {
  const Survey& survey = *other.survey;
  // match is indexed by base section and matched by other section. Two base sections may match the
  // same other section, and both then pair with it.
  std::vector<int> match(static_cast<size_t>(base.section_count) + 1, 0);
  std::vector<bool> matched(static_cast<size_t>(survey.section_count) + 1, false);
  for (int s = 1; s <= base.section_count; ++s) {
    const int o = MatchingSection(survey, base.section(s).header.kp);
    match[static_cast<size_t>(s)] = o;
    matched[static_cast<size_t>(o)] = true;
  }
  // Measured only after matching, because a matched section takes the base section's levels.
  other_values = ValuesOfSections(survey, LevelsForOther(other, match, base_levels));

  SurveyComparison result;
  result.name = other.name;
  std::vector<ComparisonRow> base_rows;
  base_rows.reserve(static_cast<size_t>(base.section_count));
  std::vector<GroundPoint> base_line;
  std::vector<GroundPoint> other_line;
  for (int s = 1; s <= base.section_count; ++s) {
    const int o = match[static_cast<size_t>(s)];
    // Section values are 0-based (element 0 is section 1), hence s − 1.
    const SectionValues& b = base_values[static_cast<size_t>(s - 1)];
    ComparisonRow row;
    // An unmatched base row keeps only its KP and note: no areas and no changes.
    if (o == 0) {
      row.kp = b.kp;
      row.note = RowNote::kOnlyInBase;
    } else {
      row = PairRow(base.section(s), survey.section(o), b, other_values[static_cast<size_t>(o - 1)],
                    base_line, other_line);
    }
    row.base_section = s;
    row.other_section = o;
    base_rows.push_back(row);
  }
  // Volumes are summed over base rows only, before the other survey's own rows are merged in.
  AddVolumes(base, base_rows);

  // The other survey's own sections go before the first base row of a greater KP.
  std::vector<ComparisonRow> only_other;
  for (int o = 1; o <= survey.section_count; ++o) {
    if (matched[static_cast<size_t>(o)]) continue;
    ComparisonRow row;
    row.kp = survey.section(o).header.kp;
    row.other_section = o;
    row.note = RowNote::kOnlyInOther;
    only_other.push_back(row);
  }
  // The stable sort keeps other sections of equal KP in their survey order.
  std::stable_sort(only_other.begin(), only_other.end(),
                   [](const ComparisonRow& a, const ComparisonRow& b) { return a.kp < b.kp; });
  result.rows.reserve(base_rows.size() + only_other.size());
  size_t j = 0;
  for (ComparisonRow& row : base_rows) {
    // Strict <, so an other-only row with the same KP as a base row goes after it. Example: base
    // 1.0, 1.2 and other-only 1.1 give 1.0, 1.1, 1.2.
    while (j < only_other.size() && only_other[j].kp < row.kp)
      result.rows.push_back(only_other[j++]);
    result.rows.push_back(row);
  }
  while (j < only_other.size()) result.rows.push_back(only_other[j++]);
  return result;
}

}  // namespace

void ShiftHeights(Survey& survey, float dz) {
  if (dz == 0.0f) return;
  for (int s = 1; s <= survey.section_count; ++s) {
    Section& section = survey.section(s);
    // Only points 1..OutputPointCount move, the same points that GroundLineOf reads.
    const int n = OutputPointCount(section);
    for (int k = 1; k <= n; ++k) section.points[static_cast<size_t>(k)].h += dz;
    SectionHeader& h = section.header;
    for (float* height :
         {&h.left_stake_height, &h.right_stake_height, &h.left_water_edge_height,
          &h.right_water_edge_height, &h.left_levee_toe_height, &h.left_inland_height,
          &h.right_levee_toe_height, &h.right_inland_height}) {
      ShiftHeader(*height, dz);
    }
  }
}

std::vector<SectionValues> ValuesOfSections(const Survey& survey, const WaterLevels& levels) {
  // geometry is 0-based per section, while the levels are indexed by section number.
  const std::vector<WaterLevelGeometry> geometry = MeasureWaterLevels(survey, levels);
  std::vector<SectionValues> values;
  values.reserve(geometry.size());
  for (int s = 1; s <= survey.section_count; ++s) {
    const Section& section = survey.section(s);
    const WaterLevelGeometry& g = geometry[static_cast<size_t>(s - 1)];
    SectionValues v;
    v.kp = section.header.kp;
    v.deepest_bed = DeepestBedHeight(section);
    // Without a planned high water level for the section (999) there is nothing
    // below it to measure: no values rather than those below 999 m.
    if (!IsUnset(levels.high[static_cast<size_t>(s)])) {
      v.average_bed = g.high_average;
      v.flow_area = g.high_area;
      v.width = g.high_width;
    }
    v.left_stake = HeaderHeight(section.header.left_stake_height);
    v.right_stake = HeaderHeight(section.header.right_stake_height);
    v.levees = LeveeHeightsOf(section);
    values.push_back(v);
  }
  return values;
}

// The search starts at the tolerance and uses a strict <. A KP exactly 0.0005 away does not match,
// and a later equally near section never replaces the first.
int MatchingSection(const Survey& other, double kp) {
  int best = 0;
  double best_distance = kKpMatchTolerance;
  for (int o = 1; o <= other.section_count; ++o) {
    const double distance = std::fabs(static_cast<double>(other.section(o).header.kp) - kp);
    if (distance < best_distance) {
      best = o;
      best_distance = distance;
    }
  }
  return best;
}

Comparison CompareSurveys(const Survey& base, const std::string& base_name,
                          const WaterLevels& base_levels, std::span<const ComparedSurvey> others) {
  Comparison comparison;
  // The base profile comes first; its values are the base values every comparison reads.
  comparison.profiles.push_back({base_name, ValuesOfSections(base, base_levels)});
  for (const ComparedSurvey& other : others) {
    SurveyProfileValues profile{other.name, {}};
    // profile.sections is filled by CompareWith with the other survey measured at the matched
    // levels.
    comparison.comparisons.push_back(CompareWith(base, comparison.profiles.front().sections,
                                                 base_levels, other, profile.sections));
    comparison.profiles.push_back(std::move(profile));
  }
  return comparison;
}

}  // namespace kawax
