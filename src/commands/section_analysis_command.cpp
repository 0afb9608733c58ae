// The section analysis of the current section as text: what the plot and the
// checks found in its points (the deepest point, the inland points, which legend
// codes and header values it has, the division boundaries), for checking a section
// from the batch tool.
#include <string>

#include "base/printf.h"
#include "commands/output_commands.h"
#include "model/document.h"
#include "session/user_interface.h"
#include "session/view_state.h"

namespace kawax {

std::string SectionAnalysisText(const Section& section, const SectionAnalysis& a) {
  std::string out;
  AppendFormat(out, "deepest: %d\r\n", a.deepest);
  AppendFormat(out, "left_inland_count: %d\r\n", a.left_inland_count);
  AppendFormat(out, "left_inland_first: %d\r\n", a.left_inland_first);
  AppendFormat(out, "left_inland_second: %d\r\n", a.left_inland_second);
  AppendFormat(out, "right_inland_count: %d\r\n", a.right_inland_count);
  AppendFormat(out, "right_inland_first: %d\r\n", a.right_inland_first);
  AppendFormat(out, "right_inland_second: %d\r\n", a.right_inland_second);
  AppendFormat(out, "left_inland_value: %.3f\r\n", LeftInlandValue(section, a));
  AppendFormat(out, "right_inland_value: %.3f\r\n", RightInlandValue(section, a));
  out += "legend_flags: ";
  for (auto f : a.legend_flags) out += f ? '1' : '0';
  out += "\r\nheader_flags: ";
  for (auto f : a.header_flags) out += f ? '1' : '0';
  out += "\r\ndivisions: ";
  for (int row = 0; row <= kRightTreeLimitRow; ++row) {
    if (row > 0) out += ',';
    AppendFormat(out, "%d", section.division[static_cast<size_t>(row)]);
  }
  out += "\r\n";
  return out;
}

void ShowSectionAnalysis(Document& document, ViewState& view, UserInterface& ui) {
  const int s = view.current.section;
  if (s < 1 || s > document.survey().section_count) return;
  AnalyseCurrentSection(document, view, ui);
  ui.ShowResult(SectionAnalysisText(document.survey().section(s), view.analysis));
}

}  // namespace kawax
