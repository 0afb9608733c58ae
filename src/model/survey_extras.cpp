/*
 * Keeps the per-point extra values aligned with their points as points are inserted, deleted or
 * dropped. It also trims trailing empty values so that a section with none holds an empty vector.
 * HasPointValues, and through it Empty, rely on that trimming.
 */
#include "model/survey_extras.h"

#include <algorithm>

namespace kawax {
namespace {

// An empty string also counts as blank.
bool IsBlankText(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// A shared empty string, so PointValue can return a reference for points without a value.
const std::string kNoValue;

}  // namespace

bool SectionExtras::HasHeaderTexts() const {
  return std::any_of(header.begin(), header.end(),
                     [](const std::string& t) { return !IsBlankText(t); });
}

const std::string& SectionExtras::PointValue(int k) const {
  if (k < 1 || static_cast<size_t>(k) >= point_values.size()) return kNoValue;
  return point_values[static_cast<size_t>(k)];
}

void SectionExtras::SetPointValue(int k, std::string_view text) {
  if (k < 1) return;
  if (text.empty()) {
    if (static_cast<size_t>(k) < point_values.size()) point_values[static_cast<size_t>(k)].clear();
    // Clearing a value may leave trailing empties, so the whole vector is re-trimmed.
    DropPointsAfter(static_cast<int>(point_values.size()) - 1);  // trims trailing empties
    return;
  }
  if (point_values.size() <= static_cast<size_t>(k))
    point_values.resize(static_cast<size_t>(k) + 1);
  point_values[static_cast<size_t>(k)] = std::string(text);
}

void SectionExtras::InsertPoint(int k) {
  // A k at or past the end has no later values to shift, so nothing is inserted.
  if (k < 1 || static_cast<size_t>(k) >= point_values.size()) return;  // nothing moves
  point_values.insert(point_values.begin() + k, std::string());
}

void SectionExtras::DeletePoint(int k) {
  if (k < 1 || static_cast<size_t>(k) >= point_values.size()) return;
  point_values.erase(point_values.begin() + k);
  DropPointsAfter(static_cast<int>(point_values.size()) - 1);
}

void SectionExtras::DropPointsAfter(int count) {
  if (count < 0) count = 0;
  // Count 3 keeps indices 0..3. The loop then drops trailing empties, and since index 0 is always
  // empty, a vector with no values ends up empty.
  if (point_values.size() > static_cast<size_t>(count) + 1) {
    point_values.resize(static_cast<size_t>(count) + 1);
  }
  // Trailing points without a value need no slot; no value at all, no vector.
  while (!point_values.empty() && point_values.back().empty()) point_values.pop_back();
}

void SectionExtras::Clear() {
  for (auto& t : header) t.clear();
  point_values.clear();
}

// Only spaces are removed; other blank characters stay.
std::string TrimmedText(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace kawax
