#pragma once
// What one plot of a section shows, as a plain value computed from the survey and
// the session without changing either. The painter draws a model and reads nothing
// else, so the screen, the batch tool's picture and the printed pages draw a
// section by the same rules, and printing leaves the screen's state alone.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/section_analysis.h"
#include "model/survey.h"
#include "session/compared_surveys.h"
#include "session/plot_state.h"

namespace kawax {

struct ViewState;

// A point of a line drawn on the plot: transformed L and H.
struct PlotPoint {
  float l = 0;
  float h = 0;
  bool operator==(const PlotPoint&) const = default;
};

// An overlay section of another year: its line, the overlay's slot (1..9, which
// picks its colour) and its name as the legend writes it.
struct OverlayLine {
  std::vector<PlotPoint> points;
  int slot = 1;
  std::string name;  // cp932: the file's name and its survey date
  bool operator==(const OverlayLine&) const = default;
};

struct PlotModel {
  // The section drawn, inside the survey the model was computed from; null when no
  // section is shown (only the frame is drawn).
  const Section* section = nullptr;
  DisplayRange range;
  int pan_x = 0;  // pixels added to every plotted x and y
  int pan_y = 0;
  // Labels start this many device units right of their tick (1 on the screen, 3
  // on paper, where the device units are much smaller).
  int label_dx = 1;
  // The overlay sections of the same KP, one line each in the colour of its slot
  // (the first red), drawn under it; and the names of the overlays that have no
  // section of the KP, which the legend lists as missing.
  std::vector<OverlayLine> overlays;
  std::vector<std::string> overlays_without_kp;
  // The surveys of the last comparison, whose sections of the KP are drawn dashed.
  std::shared_ptr<const ComparedSurveys> compared;
  // What only the screen shows:
  bool load_warning = false;  // the survey's KP order check failed
  int current_point = 0;      // the red ring around this point; 0: none
  // The area measurement polygon, stored L and H; empty: none.
  std::vector<float> area_l;
  std::vector<float> area_h;
};

// The plot of the form: the current section in the screen's display range, pan and
// zoom, with the shown overlays, the current point and the area measurement.
PlotModel ScreenPlotModel(const Survey& survey, const ViewState& view);

// One header value printed under a section: its caption, its text, and whether it
// is red (a header height that fails the section analysis's check).
struct PrintedHeaderValue {
  std::string caption;  // cp932
  std::string text;     // "%8.3f" or "%8d"
  bool red = false;
};

inline constexpr int kPrintedHeaderValues = 13;

// One section of a printed page.
struct PrintedSection {
  PlotModel plot;
  std::array<PrintedHeaderValue, kPrintedHeaderValues> header;
  std::string structure_text;  // cp932
};

// Section `s` as printed: laid out as the screen would show it right after moving
// to it (its own display range under the view's scale mode and settings, no pan,
// no current-point ring, area polygon or load warning), labels `label_dx` units
// from their ticks, `overlays` drawn over it, and its header values red where its
// own section analysis fails them. Shows no message, whatever the section lacks.
PrintedSection PrintedSectionModel(const Survey& survey, const ViewState& view, int s,
                                   const std::vector<const Section*>& overlays, int label_dx);

}  // namespace kawax
