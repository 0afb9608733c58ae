#pragma once
// Section analysis: what the legend codes of one section say about it: the deepest
// bed that splits it into a left and a right side, the inland points and heights,
// and the flags that tell the form which legend captions and header heights to
// show in red. A query: it changes nothing.
#include <array>
#include <cstdint>
#include <string>

#include "model/survey.h"

namespace kawax {

// clang-format off
// Order of the form's legend captions, left to right.
enum LegendFlag : int {
  kLeft28 = 0, kLeft24, kLeft33, kLeft3, kLeft1, kLeft42, kLeft12,
  kFlag48,
  kRight12, kRight52, kRight18, kRight3, kRight33, kRight25, kRight28,
  kLegendFlagCount
};

enum HeaderFlag : int {
  kLeftStakeOk = 0, kRightStakeOk, kLeftWaterEdgeOk, kRightWaterEdgeOk,
  kLeftLeveeToeOk, kRightLeveeToeOk, kLeftInlandOk, kRightInlandOk,
  kHeaderFlagCount
};
// clang-format on

struct SectionAnalysis {
  int deepest = 0;  // index of the single legend-48 point; 0 when there is none
  int left_inland_count = 0;
  int left_inland_first = 0;
  int left_inland_second = 0;
  int right_inland_count = 0;
  int right_inland_first = 0;
  int right_inland_second = 0;
  std::array<std::uint8_t, kLegendFlagCount> legend_flags{};
  std::array<std::uint8_t, kHeaderFlagCount> header_flags{};
  bool operator==(const SectionAnalysis&) const = default;
};

// "最深河床(48)を設定してください。" (cp932)
const std::string& DeepestBedMessage();

// Analyses `section`. When the section does not have exactly one legend-48 point
// every result stays 0 and `message` (when given) receives DeepestBedMessage().
SectionAnalysis AnalyseSection(const Section& section, std::string* message = nullptr);

// The inland value of one side from `count` legend-28 points at `first` and `second`:
// one point gives its H; two give the mean ground height between them, rounded to
// 0.001; any other count gives 0. Uses stored L, without scale and offset.
float InlandValue(const Section& section, int count, int first, int second);
float LeftInlandValue(const Section& section, const SectionAnalysis& analysis);
float RightInlandValue(const Section& section, const SectionAnalysis& analysis);

// Writes both inland heights of the header from the last analysis.
void UpdateInlandHeights(Section& section, const SectionAnalysis& analysis);

}  // namespace kawax
