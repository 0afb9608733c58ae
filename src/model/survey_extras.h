#pragma once
// What the river offices' per-section files carry beyond the survey values: after
// the header's survey date three texts (the 10-digit river code, the water-system
// name and the river name) and on each point line a fourth value (the roughness of
// the ground from that point on). The program computes nothing with them; it keeps
// them exactly as read, moves each point's value with its point, and writes them
// back in their columns.
//
// They live beside the fixed-capacity survey arrays, per section slot, and take no
// memory for a survey that has none.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kawax {

struct SectionExtras {
  // The header fields after the survey date, as read (blanks included). The last
  // one runs to the end of the line, so a header with still more fields loses none.
  enum HeaderText { kRiverCode = 0, kWaterSystem, kRiverName, kHeaderTexts };
  std::array<std::string, kHeaderTexts> header;
  // point_values[k] is the text after the fixed columns of point k's line (index 0
  // unused); shorter than the point count when the last points have none.
  std::vector<std::string> point_values;

  // Whether the header carries any of the three texts (all blank counts as none).
  bool HasHeaderTexts() const;
  bool HasPointValues() const { return !point_values.empty(); }
  bool Empty() const { return !HasHeaderTexts() && !HasPointValues(); }

  // Point k's value; empty when it has none.
  const std::string& PointValue(int k) const;
  void SetPointValue(int k, std::string_view text);
  // A new point k without a value: the values of k and after move up by one.
  void InsertPoint(int k);
  // Point k and its value go: the values after it move down by one.
  void DeletePoint(int k);
  // Points from `count` + 1 on no longer exist.
  void DropPointsAfter(int count);

  void Clear();
  bool operator==(const SectionExtras&) const = default;
};

// The three header texts with their blanks removed at both ends, for showing.
std::string TrimmedText(std::string_view text);

}  // namespace kawax
