#include "commands/check_frame.h"

#include <algorithm>
#include <cassert>

#include "session/display_range.h"
#include "session/undo.h"
#include "session/user_interface.h"
#include "session/view_state.h"
#include "base/printf.h"
#include "model/document.h"
#include "model/legend.h"

namespace kawax {

void RunCheckCommand(Document& document, ViewState& view, UserInterface& ui, Flag own,
                     const std::function<std::string(Survey&)>& build,
                     const std::function<void(Survey&)>& on_ok) {
  std::string list;
  {
    WaitCursor wait(ui);
    view.flags.OnCheckCommand(own);
    TakeUndoSnapshot(document, view);
    list = build(document.survey());
  }
  if (!ui.ShowResult(list)) {
    Undo(document, view, ui);
    return;
  }
  Survey& survey = document.survey();
  if (on_ok) on_ok(survey);
  // Many sections may have changed: the view starts again on the current section
  // with its range recomputed and the current point on the last stake.
  ResetDisplayRange(survey, view);
  AnalyseCurrentSection(document, view, ui);
  ui.Redraw();
}

void InsertPointCopy(Section& section, int x) {
  const int n = section.header.point_count;
  assert(n < kMaxPoints && x >= 1 && x <= n);
  auto& p = section.points;
  std::copy_backward(p.begin() + x, p.begin() + n + 1, p.begin() + n + 2);
  section.header.point_count = n + 1;
}

void DeletePoint(Section& section, int x) {
  const int n = section.header.point_count;
  assert(x >= 1 && x <= n);
  auto& p = section.points;
  std::copy(p.begin() + x + 1, p.begin() + n + 1, p.begin() + x);
  section.header.point_count = n - 1;
}

void RefreshDivisionTable(Section& section) {
  for (int row = kDivisionCountRow; row <= kMaxBoundaries; ++row) {
    section.division[static_cast<size_t>(row)] = 0;
  }
  for (int k = 1; k <= section.header.point_count; ++k) {
    const int code = section.points[static_cast<size_t>(k)].legend;
    if (!legend::IsDivision(code)) continue;
    ++section.division[kDivisionCountRow];
    section.division[static_cast<size_t>(code - legend::kDivision)] = k;
  }
  ComputeTreeLineLimits(section);
}

void AppendNumberedKp(std::string& out, int number, float kp) {
  AppendFormat(out, "%5i :　ＫＰ：%8.3f,　", number, kp);
}

void AppendPointLine(std::string& out, int number, float kp, float l, float h) {
  AppendNumberedKp(out, number, kp);
  AppendFormat(out, "Ｌ：%8.3f,　Ｈ：%8.3f\r\n", l, h);
}

}  // namespace kawax
