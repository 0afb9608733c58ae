/*
 * Keeps the view state in step with the survey. It analyses the current section, lists the
 * sections that lack a single deepest bed, resets the view after a load and decides which form
 * controls are enabled. ShowLoadedSurvey resets the display range before it calls
 * AnalyseCurrentSection, so the analysis sees the new range. Messages are built as cp932 text with
 * CRLF line ends.
 */
#include "session/view_state.h"

#include <algorithm>

#include "base/printf.h"
#include "session/display_range.h"
#include "session/user_interface.h"
#include "model/document.h"
#include "model/division_table.h"
#include "model/legend.h"

namespace kawax {

const std::string& FormState::Field(Control control) const {
  static const std::string empty;
  // A control without an entry reads as the static empty string, so a lookup never adds a key to
  // the map.
  auto it = fields.find(control);
  return it == fields.end() ? empty : it->second;
}

void AnalyseCurrentSection(Document& document, ViewState& view, UserInterface& ui) {
  Survey& survey = document.survey();
  // An out-of-range current section, such as 0 when the survey has no section, clears the analysis
  // and skips both the table rebuild and the message.
  if (view.current.section < 1 || view.current.section > survey.section_count) {
    view.analysis = SectionAnalysis{};
    return;
  }
  Section& section = survey.section(view.current.section);
  std::string message;
  view.analysis = AnalyseSection(section, &message);
  // The analysis of the current section also brings its division table up to date
  // (not when the section lacks its deepest bed: the table then stays as it is).
  if (view.analysis.deepest != 0) RebuildDivisionTable(section);
  // The analysis message reaches the user after the table rebuild. An empty message shows nothing.
  if (!message.empty()) ui.ShowMessage(message);
}

std::string SectionListMessage(const std::string& head, const std::vector<float>& kps) {
  // At most twenty KPs are listed. With 23 KPs, the first twenty are printed and a last line
  // counts the 3 others.
  constexpr size_t kListed = 20;
  if (kps.empty()) return {};
  std::string message = head;
  AppendFormat(message, "\r\n（距離標ＫＰ、%d断面）\r\n", static_cast<int>(kps.size()));
  for (size_t i = 0; i < kps.size() && i < kListed; ++i) {
    // A comma separates entries, and entries 5, 10 and 15 start a new line, so twenty KPs make
    // four lines of five.
    if (i > 0) message += i % 5 == 0 ? ",\r\n" : ",";
    AppendFormat(message, "%8.3f", static_cast<double>(kps[i]));
  }
  if (kps.size() > kListed) {
    AppendFormat(message, "\r\nほか%d断面", static_cast<int>(kps.size() - kListed));
  }
  return message;
}

std::string MissingDeepestBedsMessage(const Survey& survey) {
  std::vector<float> kps;
  for (int s = 1; s <= survey.section_count; ++s) {
    const Section& section = survey.section(s);
    // Points are counted from 1 up to the header's count, capped at kMaxPoints, so the scan stops
    // there even when the header claims more.
    const int n = std::min(section.header.point_count, kMaxPoints);
    int deepest = 0;
    for (int k = 1; k <= n; ++k) {
      if (section.points[static_cast<size_t>(k)].legend == legend::kDeepestBed) ++deepest;
    }
    // A section is listed both when it has no deepest-bed point and when it has two or more.
    if (deepest != 1) kps.push_back(section.header.kp);
  }
  return SectionListMessage(DeepestBedMessage(), kps);
}

void ShowLoadedSurvey(Document& document, ViewState& view, UserInterface& ui, LoadKind kind) {
  // A file without any section leaves nothing to show.
  view.current.section = document.survey().section_count > 0 ? 1 : 0;
  view.mouse.area_mode = false;
  view.mouse.area_l.clear();
  view.mouse.area_h.clear();
  view.mouse.dragging = false;
  view.overlays.OnSurveyLoaded();
  view.compared.reset();  // compared with the survey that was open
  ResetDisplayRange(document.survey(), view);
  AnalyseCurrentSection(document, view, ui);
  // The buttons are enabled only when a section became current.
  view.form.controls_enabled = view.current.section >= 1;
  view.history.WithdrawRevertOffer();
  // Only kNative takes the native-load flags; kDbImport and kSectionFiles both take the DB-import
  // flags.
  if (kind == LoadKind::kNative) {
    view.flags.OnNativeLoad();
  } else {
    view.flags.OnDbImport();
  }
  // This runs after the load-kind flags are set, so OnEmptySurvey has the last word on the flags
  // when the survey is empty.
  if (view.current.section == 0) {
    // Nothing of the survey before stays on show.
    view.flags.OnEmptySurvey();
    view.form.fields.clear();
    view.analysis = SectionAnalysis{};
  }
  ui.Redraw();
}

bool IsControlEnabled(const ViewState& view, const Survey& survey, Control control) {
  using C = Control;
  // The controls listed here are decided from the view alone. Every other control falls through to
  // the division-boundary check or to the final true.
  switch (control) {
    case C::kChange: return view.form.controls_enabled && !view.history.change_blocked();
    case C::kAreaStart: return view.form.controls_enabled && !view.mouse.area_mode;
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
    case C::kPanForward: return view.form.controls_enabled;
    case C::kRevert: return view.history.revert_offered();
    case C::kAreaEnd: return view.mouse.area_mode;
    default: break;
  }
  // The boundary parameters and the input support only for a division boundary.
  if (control == C::kInputSupport ||
      InRun(control, C::kFirstBoundaryParam, C::kLastBoundaryParam)) {
    // An out-of-range section or point disables these controls rather than reading a section or
    // point that does not exist.
    if (view.current.section < 1 || view.current.section > survey.section_count) return false;
    const Section& section = survey.section(view.current.section);
    if (view.current.point < 1 || view.current.point > section.header.point_count) return false;
    // These controls work only while the current point's legend is a division.
    return legend::IsDivision(section.point(view.current.point).legend);
  }
  // Any control not named above is enabled.
  return true;
}

}  // namespace kawax
