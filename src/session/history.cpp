#include "session/history.h"
#include "model/division_table.h"

#include <algorithm>

namespace kawax {
namespace {

// Copies what the snapshot keeps of one section, points 1..point count only.
void CopySnapshotPart(const Section& from, Section& to) {
  const SectionHeader& f = from.header;
  SectionHeader& t = to.header;
  t.left_stake_height = f.left_stake_height;
  t.right_stake_height = f.right_stake_height;
  t.left_water_edge_height = f.left_water_edge_height;
  t.right_water_edge_height = f.right_water_edge_height;
  t.point_count = f.point_count;
  t.left_levee_toe_height = f.left_levee_toe_height;
  t.left_inland_height = f.left_inland_height;
  t.right_levee_toe_height = f.right_levee_toe_height;
  t.right_inland_height = f.right_inland_height;
  const int n = std::clamp(f.point_count, 0, kMaxPoints);
  std::copy(from.points.begin() + 1, from.points.begin() + 1 + n, to.points.begin() + 1);
  const int rows = std::clamp(from.division[kDivisionCountRow], 0, kMaxBoundaries);
  for (int r = 0; r <= rows; ++r) {
    to.division[static_cast<size_t>(r)] = from.division[static_cast<size_t>(r)];
    to.boundary[static_cast<size_t>(r)] = from.boundary[static_cast<size_t>(r)];
  }
}

}  // namespace

History::History() : pre_edit_(std::make_unique<Section>()) {}

bool History::operator==(const History& other) const {
  // A forgotten snapshot's arrays may still hold an old survey: only a taken one counts.
  const bool same_snapshot = taken_ == other.taken_ && (!taken_ || *snapshot_ == *other.snapshot_);
  return same_snapshot && *pre_edit_ == *other.pre_edit_ &&
         pre_edit_extras_ == other.pre_edit_extras_ && revert_offered_ == other.revert_offered_ &&
         change_blocked_ == other.change_blocked_;
}

void History::TakeSnapshot(const Survey& survey) {
  if (!snapshot_) snapshot_ = std::make_unique<SurveyData>();
  for (int s = 1; s <= survey.section_count; ++s) {
    CopySnapshotPart(survey.section(s), snapshot_->section(s));
    // The points' own values move with the points.
    snapshot_->extra(s).point_values = survey.extra(s).point_values;
  }
  snapshot_->section_count = survey.section_count;
  taken_ = true;
}

void History::RestoreSnapshot(Survey& survey) const {
  if (!taken_) return;  // an empty snapshot would wipe every section
  for (int s = 1; s <= survey.section_count; ++s) {
    Section& section = survey.section(s);
    CopySnapshotPart(snapshot_->section(s), section);
    survey.extra(s).point_values = snapshot_->extra(s).point_values;
    // The tree-line limits are not in the snapshot: they follow from the restored
    // points and boundaries, and a command may have moved them with its points.
    RebuildDivisionTable(section);
  }
}

void History::SavePreEditCopy(const Section& from, const SectionExtras& extras) {
  Section& copy = *pre_edit_;
  copy.header = from.header;
  copy.structure_text = from.structure_text;
  const int n = std::min(from.header.point_count, kMaxPoints);
  for (int k = 1; k <= n; ++k) copy.point(k) = from.point(k);
  copy.division = from.division;
  copy.boundary = from.boundary;
  pre_edit_extras_ = extras;
}

void History::RestorePreEditCopy(Section& section, SectionExtras& extras) const {
  const Section& copy = *pre_edit_;
  section.header = copy.header;
  section.structure_text = copy.structure_text;
  const int n = std::clamp(copy.header.point_count, 0, kMaxPoints);
  for (int k = 1; k <= n; ++k) {
    section.point(k) = copy.point(k);
  }
  for (int row = 0; row <= kRightTreeLimitRow; ++row) {
    section.division[static_cast<size_t>(row)] = copy.division[static_cast<size_t>(row)];
    section.boundary[static_cast<size_t>(row)] = copy.boundary[static_cast<size_t>(row)];
  }
  extras = pre_edit_extras_;
}

void History::Forget() {
  taken_ = false;
  revert_offered_ = false;
  change_blocked_ = false;
}

void History::OfferRevert() {
  if (!revert_offered_) change_blocked_ = false;
  revert_offered_ = true;
}

}  // namespace kawax
