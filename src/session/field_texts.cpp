#include "session/field_texts.h"

#include <algorithm>

#include "session/display_range.h"
#include "base/printf.h"
#include "model/legend.h"

namespace kawax {

void FillFieldTexts(const Survey& survey, ViewState& view) {
  if (view.current_section < 1 || view.current_section >= kSectionSlots) return;
  const Section& section = survey.section(view.current_section);
  const SectionHeader& h = section.header;
  auto& f = view.fields;
  f[field::kKp] = Format("%8.3f", static_cast<double>(h.kp));
  f[field::kPointNumber] = Format("%8d", view.current_point);

  const int k = std::clamp(view.current_point, 0, kMaxPoints);
  const SurveyPoint& p = section.points[static_cast<size_t>(k)];
  // Codes above 69 have no label; the stored boundaries 61..69 show as 60.
  f[field::kLabel] = Format("%15s", p.legend > legend::kLastDivision
                                        ? ""
                                        : legend::Label(p.legend).c_str());
  f[field::kLegend] = Format("%8d", legend::IsDivision(p.legend) ? legend::kDivision : p.legend);
  f[field::kL] = Format("%8.3f", static_cast<double>(p.l));
  f[field::kH] = Format("%8.3f", static_cast<double>(p.h));

  f[field::kLOffset] = Format("%8.3f", static_cast<double>(section.l_offset));
  f[field::kLScale] = Format("%5.2f", static_cast<double>(section.l_scale));
  f[field::kAdjustStep] = Format("%6.3f", static_cast<double>(view.adjust_step));

  f[field::kFlowDistance] = Format("%8.3f", static_cast<double>(h.flow_distance));
  f[field::kLeftStake] = Format("%8.3f", static_cast<double>(h.left_stake_height));
  f[field::kRightStake] = Format("%8.3f", static_cast<double>(h.right_stake_height));
  f[field::kLeftWaterEdge] = Format("%8.3f", static_cast<double>(h.left_water_edge_height));
  f[field::kRightWaterEdge] = Format("%8.3f", static_cast<double>(h.right_water_edge_height));
  f[field::kPointCount] = Format("%8d", h.point_count);
  f[field::kLeftLeveeToe] = Format("%8.3f", static_cast<double>(h.left_levee_toe_height));
  f[field::kLeftInland] = Format("%8.3f", static_cast<double>(h.left_inland_height));
  f[field::kRightLeveeToe] = Format("%8.3f", static_cast<double>(h.right_levee_toe_height));
  f[field::kRightInland] = Format("%8.3f", static_cast<double>(h.right_inland_height));
  f[field::kStructureFlag] = Format("%8d", h.structure_flag);
  f[field::kSurveyDate] = Format("%8d", h.survey_date);
  f[field::kStructureText] = Format("%-105s", section.structure_text.c_str());
}

void FillBoundaryFields(const Survey& survey, ViewState& view) {
  int code = 0;
  const Section* section = nullptr;
  if (view.current_section >= 1 && view.current_section < kSectionSlots) {
    section = &survey.section(view.current_section);
    const int k = std::clamp(view.current_point, 0, kMaxPoints);
    code = section->points[static_cast<size_t>(k)].legend;
  }
  auto& f = view.fields;
  if (!section || !legend::IsDivision(code)) {
    for (int id = field::kBoundaryNumber; id <= field::kLastBoundaryParam; ++id) f[id].clear();
    return;
  }
  const int b = code - legend::kDivision;
  f[field::kBoundaryNumber] = Format("%8d", b);
  // Left side in 1094..1098, right side in 1099..1103, each: roughness, tree
  // height, roughness above the trees, mixing f, mixing f'.
  static constexpr BoundaryParam kLeft[] = {kRoughnessLeft, kTreeHeightLeft, kTreeRoughnessLeft,
                                            kMixingFLeft, kMixingFPrimeLeft};
  static constexpr BoundaryParam kRight[] = {kRoughnessRight, kTreeHeightRight,
                                             kTreeRoughnessRight, kMixingFRight,
                                             kMixingFPrimeRight};
  const auto& row = section->boundary[static_cast<size_t>(b)];
  for (int i = 0; i < 5; ++i) {
    const double left = row[static_cast<size_t>(kLeft[i])];
    const double right = row[static_cast<size_t>(kRight[i])];
    f[field::kFirstBoundaryParam + i] = IsUnset(left) ? "" : Format("%8.3f", left);
    f[field::kFirstBoundaryParam + 5 + i] = IsUnset(right) ? "" : Format("%8.3f", right);
  }
}

void UpdateSectionFields(const Survey& survey, ViewState& view, int plot_width,
                         int plot_height) {
  FillFieldTexts(survey, view);
  FillBoundaryFields(survey, view);
  const PlotTransform transform(view.range, plot_width, plot_height, view.pan_x, view.pan_y);
  view.fields[field::kAspect] = AspectText(transform);
}

std::string SectionExtrasText(const Survey& survey, const ViewState& view) {
  if (view.current_section < 1 || view.current_section > survey.section_count) return {};
  const SectionExtras& extras = survey.extra(view.current_section);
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
  if (view.current_section < 1 || view.current_section > survey.section_count) return {};
  const std::string& value = survey.extra(view.current_section).PointValue(view.current_point);
  if (value.empty()) return {};
  return "粗度係数：" + TrimmedText(value);
}

bool IsFieldRed(const ViewState& view, int id) {
  if (view.current_section < 1) return false;
  if (id >= field::kFirstLegendCaption && id <= field::kLastLegendCaption) {
    return view.analysis.legend_flags[static_cast<size_t>(id - field::kFirstLegendCaption)] != 1;
  }
  int flag = -1;
  switch (id) {
    case field::kLeftStake: flag = kLeftStakeOk; break;
    case field::kRightStake: flag = kRightStakeOk; break;
    case field::kLeftWaterEdge: flag = kLeftWaterEdgeOk; break;
    case field::kRightWaterEdge: flag = kRightWaterEdgeOk; break;
    case field::kLeftLeveeToe: flag = kLeftLeveeToeOk; break;
    case field::kLeftInland: flag = kLeftInlandOk; break;
    case field::kRightLeveeToe: flag = kRightLeveeToeOk; break;
    case field::kRightInland: flag = kRightInlandOk; break;
    default: return false;
  }
  return view.analysis.header_flags[static_cast<size_t>(flag)] != 1;
}

}  // namespace kawax
