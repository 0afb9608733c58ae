/*
 * Builds the plain PlotModel values that the painter draws, for the form's plot and for each
 * printed section, reading the survey and the view state without changing them. ScreenPlotModel
 * copies the screen's range, pan and load warning, then, when the current section number is valid,
 * adds that section, the shown overlays, the comparison, the current point and any area polygon.
 * PrintedSectionModel computes a fresh display range for the given section, leaves the pan at
 * zero, and fills thirteen header values, each with its caption, text and red flag. AddOverlays,
 * shared by both, sorts each overlay into either a drawn line or a legend name listed as missing.
 */
#include "session/plot_model.h"

#include <algorithm>

#include "base/cp932.h"
#include "base/folder.h"
#include "base/printf.h"
#include "session/display_range.h"
#include "session/field_texts.h"
#include "session/view_state.h"

namespace kawax {
namespace {

std::vector<PlotPoint> LineOf(const Section& section) {
  // The count is clamped so a header count below 0 or above kMaxPoints cannot size the vector
  // wrongly. Points are numbered from 1, so point k is stored at index k-1.
  const int n = std::clamp(section.header.point_count, 0, kMaxPoints);
  std::vector<PlotPoint> line(static_cast<size_t>(n));
  for (int k = 1; k <= n; ++k) {
    line[static_cast<size_t>(k - 1)] = {section.TransformedL(k), section.point(k).h};
  }
  return line;
}

// The legend's name of overlay `slot`: the file's name without its folder, and
// the survey date of its section when it has one (yyyymmdd).
std::string OverlayName(const ViewState& view, int slot, const Section& section) {
  std::string name = Utf8ToCp932(FileNameOf(view.overlays.paths[static_cast<size_t>(slot)]));
  // Used when the path gives no file name, so the legend still names the overlay by its slot
  // number.
  if (name.empty()) name = Format("重ね合わせ%d", slot);
  const int date = section.header.survey_date;
  // Only an eight-digit yyyymmdd value gets a date suffix; a zero or unset date adds nothing. The
  // parts are date/10000 for the year, date/100%100 for the month and date%100 for the day.
  if (date >= 10000101 && date <= 99991231) {
    name += Format("（%04d/%02d/%02d）", date / 10000, date / 100 % 100, date % 100);
  }
  return name;
}

void AddOverlays(const ViewState& view, const std::vector<const Section*>& overlays,
                 PlotModel& model) {
  int slot = 0;
  for (const Section* overlay : overlays) {
    // The slot is counted before the point check, so an overlay without points still uses up its
    // slot number. Each later overlay keeps the slot, and so the colour, of its position in
    // `overlays`.
    ++slot;
    // An overlay without points (a file without the KP) draws nothing; the legend
    // says it has no section here.
    if (overlay->header.point_count >= 1) {
      model.overlays.push_back({LineOf(*overlay), slot, OverlayName(view, slot, *overlay)});
    } else {
      model.overlays_without_kp.push_back(OverlayName(view, slot, *overlay));
    }
  }
}

struct HeaderColumn {
  const char* caption;
  bool checked;   // the section analysis checks this height against the points
  Control field;  // the form's field of the height, whose check colours it red
};

// clang-format off
constexpr HeaderColumn kColumns[kPrintedHeaderValues] = {
    {"距離標", false, Control::kKp},           {"流心間", false, Control::kFlowDistance},
    {"左杭高", true, Control::kLeftStake},     {"右杭高", true, Control::kRightStake},
    {"左水際", true, Control::kLeftWaterEdge}, {"右水際", true, Control::kRightWaterEdge},
    {"測点数", false, Control::kPointCount},   {"左堤尻", true, Control::kLeftLeveeToe},
    {"左堤内", true, Control::kLeftInland},    {"右堤尻", true, Control::kRightLeveeToe},
    {"右堤内", true, Control::kRightInland},   {"構造物", false, Control::kStructureFlag},
    {"年月日", false, Control::kSurveyDate},
};
// clang-format on

std::string HeaderValue(const SectionHeader& h, int k) {
  switch (k) {
    case 1: return Format("%8.3f", static_cast<double>(h.kp));
    case 2: return Format("%8.3f", static_cast<double>(h.flow_distance));
    case 3: return Format("%8.3f", static_cast<double>(h.left_stake_height));
    case 4: return Format("%8.3f", static_cast<double>(h.right_stake_height));
    case 5: return Format("%8.3f", static_cast<double>(h.left_water_edge_height));
    case 6: return Format("%8.3f", static_cast<double>(h.right_water_edge_height));
    case 7: return Format("%8d", h.point_count);
    case 8: return Format("%8.3f", static_cast<double>(h.left_levee_toe_height));
    case 9: return Format("%8.3f", static_cast<double>(h.left_inland_height));
    case 10: return Format("%8.3f", static_cast<double>(h.right_levee_toe_height));
    case 11: return Format("%8.3f", static_cast<double>(h.right_inland_height));
    case 12: return Format("%8d", h.structure_flag);
    default: return Format("%8d", h.survey_date);
  }
}

}  // namespace

PlotModel ScreenPlotModel(const Survey& survey, const ViewState& view) {
  PlotModel model;
  model.range = view.plot.range;
  model.pan_x = view.plot.pan_x;
  model.pan_y = view.plot.pan_y;
  model.load_warning = survey.load_error;
  const int s = view.current.section;
  // For an invalid section number the model keeps a null section and gets no overlays, comparison,
  // current point or area polygon, so only the frame is drawn.
  if (s < 1 || s > kMaxSections) return model;
  model.section = &survey.section(s);
  AddOverlays(view, view.overlays.Shown(), model);
  model.compared = view.compared;
  model.current_point = view.current.point;
  // The area polygon is copied only in area mode; otherwise both vectors stay empty.
  if (view.mouse.area_mode) {
    model.area_l = view.mouse.area_l;
    model.area_h = view.mouse.area_h;
  }
  return model;
}

PrintedSection PrintedSectionModel(const Survey& survey, const ViewState& view, int s,
                                   const std::vector<const Section*>& overlays, int label_dx) {
  const Section& section = survey.section(s);
  PrintedSection printed;
  PlotModel& plot = printed.plot;
  plot.section = &section;
  // The range comes from this section itself, not from view.plot.range, so a printed page does not
  // depend on which section the screen shows.
  plot.range = SectionDisplayRange(section, view.plot);
  plot.label_dx = label_dx;
  AddOverlays(view, overlays, plot);
  plot.compared = view.compared;

  // Without its message: the printing command tells of every section without a
  // deepest bed at once, before it prints.
  const SectionAnalysis analysis = AnalyseSection(section);
  // Index k picks kColumns[k-1] and HeaderValue's case k, so both must keep the same order. The
  // thirteenth value, the survey date, falls to HeaderValue's default case.
  for (int k = 1; k <= kPrintedHeaderValues; ++k) {
    const HeaderColumn& column = kColumns[k - 1];
    PrintedHeaderValue& value = printed.header[static_cast<size_t>(k - 1)];
    value.caption = column.caption;
    value.text = HeaderValue(section.header, k);
    // A column that is not a checked height is never red, whatever IsFieldRed reports for its
    // field.
    value.red = column.checked && IsFieldRed(analysis, column.field);
  }
  printed.structure_text = section.structure_text;
  return printed;
}

}  // namespace kawax
