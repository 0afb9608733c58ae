#pragma once
// What the plot shows of the current section: the rectangle of the L-H plane mapped
// onto the picture, the scale settings it comes from, the pan and the zoom.
namespace kawax {

// The rectangle of the L-H plane mapped onto the plot, in metres; L is the
// transformed L of the section (stored L x L scale + L offset).
struct DisplayRange {
  float h_max = 0;
  float h_min = 0;
  float l_max = 0;
  float l_min = 0;
  bool operator==(const DisplayRange&) const = default;
};

// Scale modes of the display range; the numbers are the ones the scale dialog shows.
enum class ScaleMode : int {
  kAutomatic = 1,     // from the section
  kManual = 2,        // all four settings typed
  kManualLength = 3,  // automatic minimums, typed lengths
};

// What the L offset / L scale arrows of the form change.
enum class AdjustMode { kOffset, kScale };

// The inputs of the manual modes; after every range computation they hold the
// range in force, so the scale dialog always opens with it.
struct ScaleSettings {
  double l_min = 0;
  double h_min = 0;
  double l_length = 0;
  double h_length = 0;
  bool operator==(const ScaleSettings&) const = default;
};

struct PlotState {
  DisplayRange range;
  ScaleMode scale_mode = ScaleMode::kAutomatic;
  ScaleSettings scale;
  int pan_x = 0;        // pixels added to every plotted x
  int pan_y = 0;        // pixels added to every plotted y
  bool zoomed = false;  // the zoom toggle replaced the L range
  bool operator==(const PlotState&) const = default;
};

}  // namespace kawax
