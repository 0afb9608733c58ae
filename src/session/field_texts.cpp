/*
 * Turns the current section and point of a survey into the form's field texts in view.form.fields,
 * keyed by Control, and says which fields the section analysis marks red. UpdateSectionFields
 * calls FillFieldTexts, then FillBoundaryFields, then writes the aspect text from a PlotTransform
 * built from the view's range and pan. The fill functions accept section numbers 1..kMaxSections,
 * while the tooltip texts accept 1..section_count. Point numbers are clamped to 0..kMaxPoints
 * before a point is read.
 */
#include "session/field_texts.h"

#include <algorithm>

#include "session/display_range.h"
#include "base/printf.h"
#include "model/legend.h"

namespace kawax {

void FillFieldTexts(const Survey& survey, ViewState& view) {
  // An out-of-range section returns before any field is written, so every field keeps the text it
  // had.
  if (view.current.section < 1 || view.current.section > kMaxSections) return;
  const Section& section = survey.section(view.current.section);
  const SectionHeader& h = section.header;
  auto& f = view.form.fields;
  f[Control::kKp] = Format("%8.3f", static_cast<double>(h.kp));
  f[Control::kPointNumber] = Format("%8d", view.current.point);

  // The point field above shows the number as it stands; only the lookup is clamped, so a point of
  // -3 reads point 0.
  const int k = std::clamp(view.current.point, 0, kMaxPoints);
  const SurveyPoint& p = section.point(k);
  // Codes above 69 have no label; the stored boundaries 61..69 show as 60.
  f[Control::kLabel] =
      Format("%15s", p.legend > legend::kLastDivision ? "" : legend::Label(p.legend).c_str());
  // The offset from kDivision that a boundary code carries is shown in the boundary number field
  // by FillBoundaryFields instead.
  f[Control::kLegend] = Format("%8d", legend::IsDivision(p.legend) ? legend::kDivision : p.legend);
  f[Control::kL] = Format("%8.3f", static_cast<double>(p.l));
  f[Control::kH] = Format("%8.3f", static_cast<double>(p.h));

  f[Control::kLOffset] = Format("%8.3f", static_cast<double>(section.l_offset));
  f[Control::kLScale] = Format("%5.2f", static_cast<double>(section.l_scale));
  f[Control::kAdjustStep] = Format("%6.3f", static_cast<double>(view.adjust.step));

  f[Control::kFlowDistance] = Format("%8.3f", static_cast<double>(h.flow_distance));
  f[Control::kLeftStake] = Format("%8.3f", static_cast<double>(h.left_stake_height));
  f[Control::kRightStake] = Format("%8.3f", static_cast<double>(h.right_stake_height));
  f[Control::kLeftWaterEdge] = Format("%8.3f", static_cast<double>(h.left_water_edge_height));
  f[Control::kRightWaterEdge] = Format("%8.3f", static_cast<double>(h.right_water_edge_height));
  f[Control::kPointCount] = Format("%8d", h.point_count);
  f[Control::kLeftLeveeToe] = Format("%8.3f", static_cast<double>(h.left_levee_toe_height));
  f[Control::kLeftInland] = Format("%8.3f", static_cast<double>(h.left_inland_height));
  f[Control::kRightLeveeToe] = Format("%8.3f", static_cast<double>(h.right_levee_toe_height));
  f[Control::kRightInland] = Format("%8.3f", static_cast<double>(h.right_inland_height));
  f[Control::kStructureFlag] = Format("%8d", h.structure_flag);
  f[Control::kSurveyDate] = Format("%8d", h.survey_date);
  // The text is left-justified and padded to at least 105 characters; a longer text is not cut.
  f[Control::kStructureText] = Format("%-105s", section.structure_text.c_str());
}

void FillBoundaryFields(const Survey& survey, ViewState& view) {
  // Code 0 stays when the section is out of range; together with a null section it leads to the
  // clearing branch below.
  int code = 0;
  const Section* section = nullptr;
  if (view.current.section >= 1 && view.current.section <= kMaxSections) {
    section = &survey.section(view.current.section);
    const int k = std::clamp(view.current.point, 0, kMaxPoints);
    code = section->point(k).legend;
  }
  auto& f = view.form.fields;
  if (!section || !legend::IsDivision(code)) {
    f[Control::kBoundaryNumber].clear();
    for (int i = 0; i < kBoundaryParams; ++i)
      f[ControlAfter(Control::kFirstBoundaryParam, i)].clear();
    return;
  }
  // For example, a code of kDivision + 3 gives boundary 3, which is both the number shown and the
  // row of section->boundary that is read.
  const int b = code - legend::kDivision;
  f[Control::kBoundaryNumber] = Format("%8d", b);
  // Left side in the first five parameter fields, right side in the last five,
  // each: roughness, tree height, roughness above the trees, mixing f, mixing f'.
  static constexpr BoundaryParam kLeft[] = {kRoughnessLeft, kTreeHeightLeft, kTreeRoughnessLeft,
                                            kMixingFLeft, kMixingFPrimeLeft};
  static constexpr BoundaryParam kRight[] = {kRoughnessRight, kTreeHeightRight, kTreeRoughnessRight,
                                             kMixingFRight, kMixingFPrimeRight};
  const auto& row = section->boundary[static_cast<size_t>(b)];
  for (int i = 0; i < 5; ++i) {
    const double left = row[static_cast<size_t>(kLeft[i])];
    const double right = row[static_cast<size_t>(kRight[i])];
    // A parameter that IsUnset shows as empty text rather than as a number.
    f[ControlAfter(Control::kFirstBoundaryParam, i)] = IsUnset(left) ? "" : Format("%8.3f", left);
    f[ControlAfter(Control::kFirstBoundaryParam, 5 + i)] =
        IsUnset(right) ? "" : Format("%8.3f", right);
  }
}

// The aspect depends on the plot size passed in, so callers give the size of the picture actually
// drawn.
void UpdateSectionFields(const Survey& survey, ViewState& view, int plot_width, int plot_height) {
  FillFieldTexts(survey, view);
  FillBoundaryFields(survey, view);
  const PlotTransform transform(view.plot.range, plot_width, plot_height, view.plot.pan_x,
                                view.plot.pan_y);
  view.form.fields[Control::kAspect] = AspectText(transform);
}

std::string SectionExtrasText(const Survey& survey, const ViewState& view) {
  // The bound here is the survey's section count, not kMaxSections as in the fill functions.
  if (view.current.section < 1 || view.current.section > survey.section_count) return {};
  const SectionExtras& extras = survey.extra(view.current.section);
  // Without header texts the tooltip is empty rather than three bare names.
  if (!extras.HasHeaderTexts()) return {};
  static constexpr const char* kNames[SectionExtras::kHeaderTexts] = {"河川コード：", "水系名：",
                                                                      "河川名："};
  std::string text;
  for (int i = 0; i < SectionExtras::kHeaderTexts; ++i) {
    if (i > 0) text += "　";
    text += kNames[i];
    text += TrimmedText(extras.header[static_cast<size_t>(i)]);
  }
  return text;
}

std::string PointValueText(const Survey& survey, const ViewState& view) {
  if (view.current.section < 1 || view.current.section > survey.section_count) return {};
  const std::string& value = survey.extra(view.current.section).PointValue(view.current.point);
  // An empty point value gives no tooltip; otherwise the trimmed value follows the 粗度係数： label.
  if (value.empty()) return {};
  return "粗度係数：" + TrimmedText(value);
}

bool IsFieldRed(const ViewState& view, Control control) {
  // Only the lower bound is checked: a section below 1 means no survey is shown.
  if (view.current.section < 1) return false;
  return IsFieldRed(view.analysis, control);
}

bool IsFieldRed(const SectionAnalysis& analysis, Control control) {
  if (InRun(control, Control::kFirstLegendCaption, Control::kLastLegendCaption)) {
    // Caption k of the run reads legend_flags[k]; any value other than 1, such as 0 or 2, makes it
    // red.
    const int k = ControlId(control) - ControlId(Control::kFirstLegendCaption);
    return analysis.legend_flags[static_cast<size_t>(k)] != 1;
  }
  // Each of the eight checked header heights maps to its own header flag; every other control is
  // never red.
  int flag = -1;
  switch (control) {
    case Control::kLeftStake: flag = kLeftStakeOk; break;
    case Control::kRightStake: flag = kRightStakeOk; break;
    case Control::kLeftWaterEdge: flag = kLeftWaterEdgeOk; break;
    case Control::kRightWaterEdge: flag = kRightWaterEdgeOk; break;
    case Control::kLeftLeveeToe: flag = kLeftLeveeToeOk; break;
    case Control::kLeftInland: flag = kLeftInlandOk; break;
    case Control::kRightLeveeToe: flag = kRightLeveeToeOk; break;
    case Control::kRightInland: flag = kRightInlandOk; break;
    default: return false;
  }
  return analysis.header_flags[static_cast<size_t>(flag)] != 1;
}

}  // namespace kawax
