#include "session/view_state.h"

#include <algorithm>

#include "base/printf.h"
#include "session/display_range.h"
#include "session/user_interface.h"
#include "model/document.h"
#include "model/legend.h"

namespace kawax {

const std::string& ViewState::Field(int id) const {
  static const std::string empty;
  auto it = fields.find(id);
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

std::string MissingDeepestBedsMessage(const Survey& survey) {
  constexpr int kListed = 20;
  std::string kps;
  int missing = 0;
  for (int s = 1; s <= survey.section_count; ++s) {
    const Section& section = survey.section(s);
    const int n = std::min(section.header.point_count, kMaxPoints);
    int deepest = 0;
    for (int k = 1; k <= n; ++k) {
      if (section.points[static_cast<size_t>(k)].legend == legend::kDeepestBed) ++deepest;
    }
    if (deepest == 1) continue;
    if (++missing > kListed) continue;
    if (missing > 1) kps += (missing - 1) % 5 == 0 ? ",\r\n" : ",";
    AppendFormat(kps, "%8.3f", static_cast<double>(section.header.kp));
  }
  if (missing == 0) return {};
  std::string message = DeepestBedMessage();
  AppendFormat(message, "\r\n（距離標ＫＰ、%d断面）\r\n", missing);
  message += kps;
  if (missing > kListed) AppendFormat(message, "\r\nほか%d断面", missing - kListed);
  return message;
}

void ShowLoadedSurvey(Document& document, ViewState& view, UserInterface& ui, LoadKind kind) {
  // A file without any section leaves nothing to show.
  view.current_section = document.survey().section_count > 0 ? 1 : 0;
  view.area_mode = false;
  view.area_l.clear();
  view.area_h.clear();
  view.dragging = false;
  view.compared.reset();  // compared with the survey that was open
  ResetDisplayRange(document.survey(), view);
  AnalyseCurrentSection(document, view, ui);
  view.controls_enabled = view.current_section >= 1;
  view.revert_enabled = false;
  if (kind == LoadKind::kNative) {
    view.flags.OnNativeLoad();
  } else {
    view.flags.OnDbImport();
  }
  if (view.current_section == 0) {
    // Nothing of the survey before stays on show.
    view.flags.OnEmptySurvey();
    view.fields.clear();
    view.analysis = SectionAnalysis{};
  }
  ui.Redraw();
}

bool IsControlEnabled(const ViewState& view, const Survey& survey, int id) {
  if (id == 1014) return view.controls_enabled && !(view.revert_enabled && view.change_disabled);
  if (id == 1027) return view.controls_enabled && !view.area_mode;
  if ((id >= 1006 && id <= 1013) || (id >= 1016 && id <= 1018) || (id >= 1022 && id <= 1027) ||
      id == 1033 || id == 1034) {
    return view.controls_enabled;
  }
  if (id == 1015) return view.revert_enabled;
  if (id == 1028) return view.area_mode;
  // The boundary parameters and the input support only for a division boundary.
  if (id == 1029 || (id >= 1094 && id <= 1103)) {
    if (view.current_section < 1 || view.current_section > survey.section_count) return false;
    const Section& section = survey.section(view.current_section);
    if (view.current_point < 1 || view.current_point > section.header.point_count) return false;
    return legend::IsDivision(section.points[static_cast<size_t>(view.current_point)].legend);
  }
  return true;
}

}  // namespace kawax
