/*
 * Writes per-section height tables, one line per section: its KP, then one or more height columns.
 * LevelTable writes the header and each section's KP and hands the rest of the line to a lambda.
 * AppendHeight writes a value or blanks of the same width, so columns stay aligned. Deepest-bed
 * and levee heights are derived from the section's points; inland, levee-toe, stake and water-edge
 * heights come from the section header.
 */
#include "compute/output/section_level_outputs.h"

#include "base/printf.h"
#include "model/document.h"
#include "compute/output/section_sides.h"
#include "model/section_queries.h"

namespace kawax {
namespace {

// One height column: the value with `format`, or as many blanks as the format is
// wide, followed by `end` ("," or the line end).
void AppendHeight(std::string& out, bool has_value, float value, int width, const char* end) {
  if (has_value) {
    AppendFormat(out, "%*.3f", width, value);
  } else {
    out.append(static_cast<size_t>(width), ' ');
  }
  out += end;
}

// A header height of exactly 0 is no value.
void AppendHeaderHeight(std::string& out, float value, int width, const char* end) {
  // A true header height of 0 therefore prints as blanks too.
  AppendHeight(out, value != 0.0f, value, width, end);
}

// The point of `code` among first..last when it is the only one there; 0 otherwise.
int SinglePoint(const Section& section, int code, int first, int last) {
  // A code found twice in the span counts as none, so two levee shoulders on one side give no
  // height.
  int found = 0;
  int count = 0;
  for (int k = first; k <= last; ++k) {
    if (section.point(k).legend == code) {
      found = k;
      ++count;
    }
  }
  return count == 1 ? found : 0;
}

template <typename Columns>
std::string LevelTable(const Survey& survey, const char* header, Columns columns) {
  std::string out = header;
  // 64 bytes per section is only a capacity guess.
  out.reserve(out.size() + static_cast<size_t>(survey.section_count) * 64);
  for (int s = 1; s <= survey.section_count; ++s) {
    const Section& section = survey.section(s);
    AppendFormat(out, "%8.3f,", section.header.kp);
    columns(section, out);
  }
  return out;
}

}  // namespace

std::optional<float> DeepestBedHeight(const Section& section) {
  const DeepestBedSearch deepest = FindDeepestBed(section);
  // When the search does not report a single deepest point, the section gets no height and prints
  // blanks.
  if (!deepest.single()) return std::nullopt;
  return section.point(deepest.last).h;
}

std::string DeepestBedHeightText(const Survey& survey) {
  return LevelTable(survey, "　距離標,最深河床高\r\n",
                    [](const Section& section, std::string& out) {
                      const std::optional<float> bed = DeepestBedHeight(section);
                      AppendHeight(out, bed.has_value(), bed.value_or(0.0f), 10, "\r\n");
                    });
}

LeveeHeights LeveeHeightsOf(const Section& section) {
  const int n = OutputPointCount(section);
  const int m = DeepestOrMiddle(section);
  // The deepest point belongs to both sides.
  const int left = SinglePoint(section, legend::kLeveeShoulder, 1, m);
  // The right span starts at m, or at 1 when m is below 1; the left span 1..m is then empty.
  const int right = SinglePoint(section, legend::kLeveeShoulder, std::max(m, 1), n);
  LeveeHeights levees;
  if (left > 0) levees.left = section.point(left).h;
  if (right > 0) levees.right = section.point(right).h;
  return levees;
}

std::string LeveeHeightText(const Survey& survey) {
  return LevelTable(
      survey, "　距離標,左岸堤防高,右岸堤防高\r\n", [](const Section& section, std::string& out) {
        const LeveeHeights levees = LeveeHeightsOf(section);
        // The 0 from value_or is never printed: has_value alone chooses between the height and
        // blanks.
        AppendHeight(out, levees.left.has_value(), levees.left.value_or(0.0f), 10, ",");
        AppendHeight(out, levees.right.has_value(), levees.right.value_or(0.0f), 10, "\r\n");
      });
}

std::string InlandHeightText(const Survey& survey) {
  return LevelTable(survey, "　距離標,左岸堤内地盤高,右岸堤内地盤高\r\n",
                    [](const Section& section, std::string& out) {
                      // Inland heights are 14 wide to match their longer headings; the other
                      // header heights are 10 wide.
                      AppendHeaderHeight(out, section.header.left_inland_height, 14, ",");
                      AppendHeaderHeight(out, section.header.right_inland_height, 14, "\r\n");
                    });
}

std::string LeveeToeHeightText(const Survey& survey) {
  return LevelTable(survey, "　距離標,左岸法尻高,右岸法尻高\r\n",
                    [](const Section& section, std::string& out) {
                      AppendHeaderHeight(out, section.header.left_levee_toe_height, 10, ",");
                      AppendHeaderHeight(out, section.header.right_levee_toe_height, 10, "\r\n");
                    });
}

std::string StakeHeightText(const Survey& survey) {
  return LevelTable(survey, "　距離標,左岸距離標,右岸距離標,左岸水際杭,右岸水際杭\r\n",
                    [](const Section& section, std::string& out) {
                      const SectionHeader& h = section.header;
                      AppendHeaderHeight(out, h.left_stake_height, 10, ",");
                      AppendHeaderHeight(out, h.right_stake_height, 10, ",");
                      AppendHeaderHeight(out, h.left_water_edge_height, 10, ",");
                      AppendHeaderHeight(out, h.right_water_edge_height, 10, "\r\n");
                    });
}

}  // namespace kawax
