#include "model/survey.h"

namespace kawax {

std::unique_ptr<Survey> MakeSurvey() { return std::make_unique<Survey>(); }

bool SurveyData::HasExtraFields() const {
  for (int s = 1; s <= section_count && s < kSectionSlots; ++s) {
    if (!extra(s).Empty()) return true;
  }
  return false;
}

void Survey::Clear() {
  for (auto& section : sections) section.Clear();
  for (auto& extra : extras) extra.Clear();
  section_count = 0;
  load_error = false;
}

void Survey::ClearOverlays() {
  for (int s = kOverlayBase + 1; s < kSectionSlots; ++s) {
    section(s).Clear();
    extra(s).Clear();
  }
  overlay_count = 0;
}

void Survey::FinishLoad(int sections_read) {
  section_count = sections_read;
  load_error = HasKpOrderError(*this);
  overlay_count = 0;
  overlay_active = false;
}

bool HasKpOrderError(const Survey& survey) {
  for (int j = 2; j <= survey.section_count; ++j) {
    if (survey.section(j - 1).header.kp > survey.section(j).header.kp) return true;
  }
  return false;
}

void ComputeTreeLineLimits(Section& section) {
  const int n = section.header.point_count;
  // Left: from boundary 1 towards the left bank, the first point above the tree height.
  int left = 1;
  const int first = section.division[1];
  const double left_tree = section.boundary[1][kTreeHeightLeft];
  if (!IsUnset(left_tree)) {
    for (int k = first; k >= 1; --k) {
      if (k < kPointSlots && section.points[k].h > left_tree) {
        left = k;
        break;
      }
    }
  }
  section.division[kLeftTreeLimitRow] = left;

  // Right: from the last boundary towards the right bank. With no boundary the row
  // looked up is row 0, which is never set, so the limit stays the point count.
  int right = n;
  const int nb = section.division[kDivisionCountRow];
  if (nb >= 0 && nb <= kMaxBoundaries) {
    const double right_tree = section.boundary[nb][kTreeHeightRight];
    if (!IsUnset(right_tree)) {
      for (int k = section.division[nb]; k <= n && k < kPointSlots; ++k) {
        if (k >= 1 && section.points[k].h > right_tree) {
          right = k;
          break;
        }
      }
    }
  }
  section.division[kRightTreeLimitRow] = right;
}

}  // namespace kawax
