#include "session/point_editing.h"

#include <algorithm>

#include "session/boundary_input.h"
#include "session/display_range.h"
#include "session/field_texts.h"
#include "session/user_interface.h"
#include "session/view_state.h"
#include "base/fast_number.h"
#include "base/typed_number.h"
#include "base/printf.h"
#include "model/document.h"
#include "model/legend.h"
#include "model/section_analysis.h"
#include "model/division_table.h"

namespace kawax {
namespace {

// A number field (full-width forms read as ASCII) sets the value when it holds a
// number; an empty field leaves the value alone. CheckPointFields has refused any
// other text before.
void ReadFloatField(const std::string& text, float& value) { ReadTypedNumber(text, value); }

void ReadIntField(const std::string& text, int& value) { ReadTypedInt(text, value); }

// The number fields that 変更 reads, with the names the form shows for them.
struct NumberField {
  Control control;
  const char* name;
  bool whole;
};
constexpr NumberField kPointFields[] = {
    {Control::kLegend, "凡例Ｓ", true},
    {Control::kL, "距離Ｌ", false},
    {Control::kH, "地盤高Ｈ", false},
    {Control::kKp, "距離標ＫＰ", false},
    {Control::kFlowDistance, "流心間距離", false},
    {Control::kLeftStake, "左杭高", false},
    {Control::kRightStake, "右杭高", false},
    {Control::kLeftWaterEdge, "左水際高", false},
    {Control::kRightWaterEdge, "右水際高", false},
    {Control::kLeftLeveeToe, "左堤尻高", false},
    {Control::kLeftInland, "左堤内高", false},
    {Control::kRightLeveeToe, "右堤尻高", false},
    {Control::kRightInland, "右堤内高", false},
    {Control::kStructureFlag, "構造物Flg", true},
    {Control::kSurveyDate, "年月日", true},
    // The division boundary's parameters, which a boundary code takes.
    {ControlAfter(Control::kFirstBoundaryParam, 0), "左側 粗度", false},
    {ControlAfter(Control::kFirstBoundaryParam, 1), "左側 樹木高", false},
    {ControlAfter(Control::kFirstBoundaryParam, 2), "左側 樹木上粗度", false},
    {ControlAfter(Control::kFirstBoundaryParam, 3), "左側 混合係数ｆ", false},
    {ControlAfter(Control::kFirstBoundaryParam, 4), "左側 混合係数ｆ’", false},
    {ControlAfter(Control::kFirstBoundaryParam, 5), "右側 粗度", false},
    {ControlAfter(Control::kFirstBoundaryParam, 6), "右側 樹木高", false},
    {ControlAfter(Control::kFirstBoundaryParam, 7), "右側 樹木上粗度", false},
    {ControlAfter(Control::kFirstBoundaryParam, 8), "右側 混合係数ｆ", false},
    {ControlAfter(Control::kFirstBoundaryParam, 9), "右側 混合係数ｆ’", false},
};

// The first of `fields` whose text is neither empty nor a number: its message, or
// an empty text when they all read.
template <size_t N>
std::string FirstBadField(const ViewState& view, const NumberField (&fields)[N],
                          bool only_l_and_h) {
  for (const NumberField& f : fields) {
    if (only_l_and_h && f.control != Control::kL && f.control != Control::kH) continue;
    const auto it = view.form.fields.find(f.control);
    if (it == view.form.fields.end()) continue;
    std::string text = it->second;
    if (f.control == Control::kLegend) {
      // As ReadLegendField reads it: its last two characters.
      text = AsciiNumberText(text);
      if (text.size() > 2) text = text.substr(text.size() - 2);
    }
    int whole = 0;
    float number = 0;
    const TypedNumber read = f.whole ? ReadTypedInt(text, whole) : ReadTypedNumber(text, number);
    if (read == TypedNumber::kNotNumber) return NotANumberMessage(f.name, it->second);
  }
  return {};
}

// The form shows the structure text padded with blanks to 105 characters; the
// padding is not part of the text, so an untouched field keeps the text as stored.
void ReadStructureField(const ViewState& view, std::string& text) {
  auto it = view.form.fields.find(Control::kStructureText);
  if (it == view.form.fields.end()) return;
  auto trimmed = [](const std::string& s) {
    const size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
  };
  const std::string typed = trimmed(it->second);
  if (typed != trimmed(text)) text = typed;
}

// Whether the view shows a point of a survey section that an edit may touch.
bool HasCurrentPoint(const Document& document, const ViewState& view) {
  const Survey& survey = document.survey();
  if (view.current.section < 1 || view.current.section > survey.section_count) return false;
  const int n = survey.section(view.current.section).header.point_count;
  return view.current.point >= 1 && view.current.point <= n && n < kPointSlots;
}

// Every point of `code` in first..last other than p becomes a plain point.
void ClearOthers(Section& section, int code, int p, int first, int last) {
  last = std::min(last, section.header.point_count);
  for (int k = std::max(first, 1); k <= last; ++k) {
    SurveyPoint& point = section.point(k);
    if (k != p && point.legend == code) point.legend = 0;
  }
}

void ReanalyseWithInland(Document& document, ViewState& view, UserInterface& ui) {
  AnalyseCurrentSection(document, view, ui);
  UpdateInlandHeights(document.survey().section(view.current.section), view.analysis);
}

// The end shared by 変更, 挿入 and 削除.
void FinishPointEdit(Document& document, ViewState& view, UserInterface& ui) {
  AnalyseCurrentSection(document, view, ui);
  KeepPointInRange(document.survey().section(view.current.section), view.current.point, view);
  ui.Redraw();
  document.modified = true;
  view.history.OfferRevert();
  view.flags.OnPointEdit();
}

}  // namespace

void SavePreEditCopy(const Document& document, ViewState& view) {
  const int s = view.current.section;
  view.history.SavePreEditCopy(document.survey().section(s), document.survey().extra(s));
}

int ReadLegendField(const std::string& text, int current) {
  const std::string ascii = AsciiNumberText(text);
  const std::string tail = ascii.size() > 2 ? ascii.substr(ascii.size() - 2) : ascii;
  ReadIntField(tail, current);
  return current;
}

std::string CheckPointFields(const ViewState& view, bool only_l_and_h) {
  return FirstBadField(view, kPointFields, only_l_and_h);
}

bool ApplyPointFields(Document& document, ViewState& view, UserInterface& ui) {
  Survey& survey = document.survey();
  const int p = view.current.point;
  Section& section = survey.section(view.current.section);
  const int old_code = view.history.pre_edit_copy().point(p).legend;
  SurveyPoint& point = section.point(p);

  point.legend = ReadLegendField(view.form.Field(Control::kLegend), point.legend);
  ReadFloatField(view.form.Field(Control::kL), point.l);
  ReadFloatField(view.form.Field(Control::kH), point.h);
  SectionHeader& h = section.header;
  ReadFloatField(view.form.Field(Control::kKp), h.kp);
  ReadFloatField(view.form.Field(Control::kFlowDistance), h.flow_distance);
  ReadFloatField(view.form.Field(Control::kLeftStake), h.left_stake_height);
  ReadFloatField(view.form.Field(Control::kRightStake), h.right_stake_height);
  ReadFloatField(view.form.Field(Control::kLeftWaterEdge), h.left_water_edge_height);
  ReadFloatField(view.form.Field(Control::kRightWaterEdge), h.right_water_edge_height);
  ReadFloatField(view.form.Field(Control::kLeftLeveeToe), h.left_levee_toe_height);
  ReadFloatField(view.form.Field(Control::kLeftInland), h.left_inland_height);
  ReadFloatField(view.form.Field(Control::kRightLeveeToe), h.right_levee_toe_height);
  ReadFloatField(view.form.Field(Control::kRightInland), h.right_inland_height);
  ReadIntField(view.form.Field(Control::kStructureFlag), h.structure_flag);
  ReadIntField(view.form.Field(Control::kSurveyDate), h.survey_date);
  ReadStructureField(view, section.structure_text);

  // The deepest bed never keeps its code through a change: to move it, the user
  // gives 48 to another point, which takes it from every other point.
  int deepest = view.analysis.deepest;
  if (old_code == legend::kDeepestBed) {
    deepest = 0;
    point.legend = 0;
  }
  if (point.legend == legend::kDeepestBed) {
    ClearOthers(section, legend::kDeepestBed, p, 1, h.point_count);
    deepest = p;
  }
  view.analysis.deepest = deepest;
  if (deepest == 0) {
    view.history.OfferRevert();
    view.history.BlockChange();
    return false;
  }
  const bool left = p < deepest;
  const int n = h.point_count;

  // What the old code gave the header goes.
  switch (old_code) {
    case legend::kLeftStake: h.left_stake_height = 0; break;
    case legend::kRightStake: h.right_stake_height = 0; break;
    case legend::kWaterEdge:
      (left ? h.left_water_edge_height : h.right_water_edge_height) = 0;
      break;
    case legend::kInland: ReanalyseWithInland(document, view, ui); break;
    default:
      if (legend::IsDivision(old_code)) RemoveBoundary(section, old_code - legend::kDivision);
      break;
  }

  // The new code sets its header height and is the only one of its kind on its side
  // (or in the section).
  const int code = point.legend;
  switch (code) {
    case legend::kLeftStake:
      h.left_stake_height = point.h;
      ClearOthers(section, code, p, 1, n);
      break;
    case legend::kRightStake:
      h.right_stake_height = point.h;
      ClearOthers(section, code, p, 1, n);
      break;
    case legend::kLeftLeveeToe:
      h.left_levee_toe_height = point.h;
      ClearOthers(section, code, p, 1, n);
      break;
    case legend::kRightLeveeToe:
      h.right_levee_toe_height = point.h;
      ClearOthers(section, code, p, 1, n);
      break;
    case legend::kWaterEdge:
      (left ? h.left_water_edge_height : h.right_water_edge_height) = point.h;
      [[fallthrough]];
    case legend::kLeveeShoulder:
    case legend::kLandsideShoulder:
      if (left) {
        ClearOthers(section, code, p, 1, deepest);
      } else {
        ClearOthers(section, code, p, deepest, n);
      }
      break;
    case legend::kRiversideLeftToe:
    case legend::kRiversideRightToe: ClearOthers(section, code, p, 1, n); break;
    case legend::kInland: ReanalyseWithInland(document, view, ui); break;
    default:
      if (code >= legend::kDivision && code <= legend::kLastDivision &&
          !AddBoundary(section, p, view, ui) && code != legend::kDivision) {
        // A refused tenth boundary typed as 61..69 would count as a boundary in the
        // division table; as 60 it is none.
        point.legend = legend::kDivision;
      }
      break;
  }
  return true;
}

void ChangePoint(Document& document, ViewState& view, UserInterface& ui) {
  if (!HasCurrentPoint(document, view)) return;
  // A field that is not a number changes nothing: the user hears which one.
  if (const std::string bad = CheckPointFields(view, false); !bad.empty()) {
    ui.ShowMessage(bad);
    return;
  }
  SavePreEditCopy(document, view);
  // Only a field that reads 48 as a whole gives the section its deepest bed again.
  int typed = 0;
  ReadTypedInt(view.form.Field(Control::kLegend), typed);
  if (view.analysis.deepest == 0 && typed != legend::kDeepestBed) {
    ui.ShowMessage(DeepestBedMessage());
    ui.Redraw();
    return;
  }
  ApplyPointFields(document, view, ui);
  FinishPointEdit(document, view, ui);
}

void InsertPoint(Document& document, ViewState& view, UserInterface& ui) {
  if (!HasCurrentPoint(document, view)) return;
  Survey& survey = document.survey();
  Section& section = survey.section(view.current.section);
  const int n = section.header.point_count;
  if (n >= kMaxPoints) {
    ui.ShowMessage("挿入できません！");
    return;
  }
  if (const std::string bad = CheckPointFields(view, true); !bad.empty()) {
    ui.ShowMessage(bad);
    return;
  }
  SavePreEditCopy(document, view);
  if (view.analysis.deepest == 0) {
    ui.ShowMessage(DeepestBedMessage());
    return;
  }
  const int p = view.current.point;
  auto& points = section.points;
  std::copy_backward(points.begin() + p, points.begin() + n + 1, points.begin() + n + 2);
  SurveyPoint& point = points[static_cast<size_t>(p)];
  point.legend = 0;
  ReadFloatField(view.form.Field(Control::kL), point.l);
  ReadFloatField(view.form.Field(Control::kH), point.h);
  section.header.point_count = n + 1;
  survey.extra(view.current.section).InsertPoint(p);  // a new point has no value yet
  RebuildDivisionTable(section);
  FinishPointEdit(document, view, ui);
}

void DeletePoint(Document& document, ViewState& view, UserInterface& ui) {
  if (!HasCurrentPoint(document, view)) return;
  Survey& survey = document.survey();
  Section& section = survey.section(view.current.section);
  SectionHeader& h = section.header;
  const int n = h.point_count;
  if (n <= 3) {
    ui.ShowMessage("削除できません！");
    return;
  }
  SavePreEditCopy(document, view);
  if (view.analysis.deepest == 0) {
    ui.ShowMessage(DeepestBedMessage());
    return;
  }
  const int p = view.current.point;
  const int code = section.point(p).legend;
  switch (code) {
    case legend::kLeftStake: h.left_stake_height = 0; break;
    case legend::kRightStake: h.right_stake_height = 0; break;
    case legend::kWaterEdge:
      (p < view.analysis.deepest ? h.left_water_edge_height : h.right_water_edge_height) = 0;
      break;
    default:
      if (legend::IsDivision(code)) RemoveBoundary(section, code - legend::kDivision);
      break;
  }
  auto& points = section.points;
  std::copy(points.begin() + p + 1, points.begin() + n + 1, points.begin() + p);
  points[static_cast<size_t>(n)] = SurveyPoint{};
  h.point_count = n - 1;
  survey.extra(view.current.section).DeletePoint(p);
  view.current.point = std::min(view.current.point, h.point_count);
  // The boundary rows follow the moved points even when the deepest bed went with
  // the deleted point and the analysis cannot rebuild them.
  RebuildDivisionTable(section);
  AnalyseCurrentSection(document, view, ui);
  UpdateInlandHeights(section, view.analysis);
  ui.Redraw();
  document.modified = true;
  view.history.OfferRevert();
  view.flags.OnPointEdit();
}

void RevertSection(Document& document, ViewState& view, UserInterface& ui) {
  Survey& survey = document.survey();
  if (!view.history.revert_offered() || view.current.section < 1 ||
      view.current.section > survey.section_count) {
    return;
  }
  view.history.RestorePreEditCopy(survey.section(view.current.section),
                                  survey.extra(view.current.section));
  const int n = std::clamp(view.history.pre_edit_copy().header.point_count, 0, kMaxPoints);
  view.current.point = std::clamp(view.current.point, n > 0 ? 1 : 0, n);
  AnalyseCurrentSection(document, view, ui);
  ui.Redraw();
  view.history.WithdrawRevertOffer();
}

bool StartPointDrag(Document& document, ViewState& view, UserInterface& ui) {
  if (!HasCurrentPoint(document, view)) return false;
  SavePreEditCopy(document, view);
  view.mouse.dragging = true;
  if (view.analysis.deepest == 0) {
    // The drag's own wording of the deepest-bed request.
    ui.ShowMessage("最新河床(48)を設定してください。");
    view.mouse.dragging = false;
    return false;
  }
  return true;
}

void MovePointDrag(Document& document, ViewState& view, UserInterface& ui, int x, int y, int width,
                   int height) {
  if (!view.mouse.dragging || !HasCurrentPoint(document, view)) return;
  Section& section = document.survey().section(view.current.section);
  const PlotTransform transform(view.plot.range, width, height, view.plot.pan_x, view.plot.pan_y);
  if (!transform.valid() || section.l_scale == 0.0f) return;
  SurveyPoint& point = section.point(view.current.point);
  point.l = (transform.LAt(x) - section.l_offset) / section.l_scale;
  point.h = transform.HAt(y);
  ui.Redraw();
}

void EndPointDrag(Document& document, ViewState& view, UserInterface& ui) {
  if (!view.mouse.dragging) return;
  view.mouse.dragging = false;
  if (!HasCurrentPoint(document, view)) return;
  Section& section = document.survey().section(view.current.section);
  SectionHeader& h = section.header;
  const int p = view.current.point;
  const SurveyPoint& point = section.point(p);
  switch (point.legend) {
    case legend::kLeftStake: h.left_stake_height = point.h; break;
    case legend::kWaterEdge:
      (p < view.analysis.deepest ? h.left_water_edge_height : h.right_water_edge_height) = point.h;
      break;
    case legend::kRightStake: h.right_stake_height = point.h; break;
    case legend::kLeftLeveeToe: h.left_levee_toe_height = point.h; break;
    case legend::kRightLeveeToe: h.right_levee_toe_height = point.h; break;
    default: break;
  }
  UpdateInlandHeights(section, view.analysis);
  ui.Redraw();
  document.modified = true;
  view.history.OfferRevert();
  view.history.BlockChange();
}

}  // namespace kawax
