#include "session/view_state.h"

#include "session/display_range.h"
#include "session/user_interface.h"
#include "model/document.h"
#include "model/legend.h"

namespace kawax {

const std::string& ViewState::Field(Control control) const {
  static const std::string empty;
  auto it = fields.find(control);
  return it == fields.end() ? empty : it->second;
}

void AnalyseCurrentSection(Document& document, ViewState& view, UserInterface& ui) {
  Survey& survey = document.survey();
  if (view.current_section < 1 || view.current_section > survey.section_count) {
    view.analysis = SectionAnalysis{};
    return;
  }
  std::string message;
  view.analysis = AnalyseSection(survey.section(view.current_section), &message);
  if (!message.empty()) ui.ShowMessage(message);
}

void ShowLoadedSurvey(Document& document, ViewState& view, UserInterface& ui, LoadKind kind) {
  // A file without any section leaves nothing to show.
  view.current_section = document.survey().section_count > 0 ? 1 : 0;
  view.area_mode = false;
  view.area_l.clear();
  view.area_h.clear();
  view.dragging = false;
  ResetDisplayRange(document.survey(), view);
  AnalyseCurrentSection(document, view, ui);
  view.controls_enabled = view.current_section >= 1;
  view.revert_enabled = false;
  if (kind == LoadKind::kNative) {
    view.flags.OnNativeLoad();
  } else {
    view.flags.OnDbImport();
  }
  ui.Redraw();
}

bool IsControlEnabled(const ViewState& view, const Survey& survey, Control control) {
  using C = Control;
  switch (control) {
    case C::kChange: return view.controls_enabled && !(view.revert_enabled && view.change_disabled);
    case C::kAreaStart: return view.controls_enabled && !view.area_mode;
    case C::kGoToKp:
    case C::kNextSection:
    case C::kPreviousSection:
    case C::kGoToPoint:
    case C::kPointBack:
    case C::kPreviousPoint:
    case C::kNextPoint:
    case C::kPointForward:
    case C::kDelete:
    case C::kInsert:
    case C::kZoom:
    case C::kAdjustMode:
    case C::kAdjustDown:
    case C::kAdjustUp:
    case C::kPanUp:
    case C::kPanDown:
    case C::kPanBack:
    case C::kPanForward: return view.controls_enabled;
    case C::kRevert: return view.revert_enabled;
    case C::kAreaEnd: return view.area_mode;
    default: break;
  }
  // The boundary parameters and the input support only for a division boundary.
  if (control == C::kInputSupport ||
      InRun(control, C::kFirstBoundaryParam, C::kLastBoundaryParam)) {
    if (view.current_section < 1 || view.current_section > survey.section_count) return false;
    const Section& section = survey.section(view.current_section);
    if (view.current_point < 1 || view.current_point > section.header.point_count) return false;
    return legend::IsDivision(section.points[static_cast<size_t>(view.current_point)].legend);
  }
  return true;
}

}  // namespace kawax
