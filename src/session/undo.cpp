#include "session/undo.h"

#include <algorithm>

#include "session/display_range.h"
#include "session/field_texts.h"
#include "session/user_interface.h"
#include "session/view_state.h"
#include "model/document.h"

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

void TakeUndoSnapshot(const Document& document, ViewState& view) {
  const Survey& survey = document.survey();
  for (int s = 1; s <= survey.section_count; ++s) {
    CopySnapshotPart(survey.section(s), view.undo_snapshot->sections[static_cast<size_t>(s)]);
    // The points' own values move with the points.
    view.undo_snapshot->extra(s).point_values = survey.extra(s).point_values;
  }
  view.undo_snapshot->section_count = survey.section_count;
}

void Undo(Document& document, ViewState& view, UserInterface& ui) {
  view.flags.OnUndo();
  Survey& survey = document.survey();
  {
    WaitCursor wait(ui);
    for (int s = 1; s <= survey.section_count; ++s) {
      Section& section = survey.section(s);
      CopySnapshotPart(view.undo_snapshot->sections[static_cast<size_t>(s)], section);
      survey.extra(s).point_values = view.undo_snapshot->extra(s).point_values;
      // The tree-line limits are not in the snapshot: they follow from the restored
      // points and boundaries, and a command may have moved them with its points.
      ComputeTreeLineLimits(section);
    }
  }
  // Many sections may have changed: back to the range of the current section, its
  // last legend-1 point, no pan, no zoom, adjusting the L offset by 1.
  ResetDisplayRange(survey, view);
  AnalyseCurrentSection(document, view, ui);
  view.area_mode = false;
  view.fields[field::kArea] = "　　　";
  ui.Redraw();
}

}  // namespace kawax
