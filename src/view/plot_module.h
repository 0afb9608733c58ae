#pragma once
// The batch tool's drawing, built as a module of its own (kawax-plot.so in the
// programs' module folder) that the batch tool loads only for the commands that
// draw: loading Qt's libraries at start-up cost every other command more than its
// own work. The module and the batch tool are built together from this header.
// This header includes no Qt header, so that code compiled as cp932 can use it.
#include <string>

#include "compute/output/chart.h"
#include "model/survey.h"
#include "session/overlay.h"
#include "session/view_state.h"

namespace kawax::view {

// The drawing functions of render_png.h, as the module hands them out.
struct PlotFunctions {
  bool (*render_section_png)(const Survey& survey, const ViewState& view, int width, int height,
                             const std::string& path, std::string& error);
  bool (*render_chart_file)(const chart::Chart& chart, int width, int height,
                            const std::string& path, std::string& error);
  bool (*print_survey_pdf)(const Survey& survey, const ViewState& view, PrintedOverlays& overlays,
                           const std::string& title, const std::string& path, std::string& error);
  // The chart's file bytes for `path` (its format by the extension), for a command
  // that writes them together with its other outputs.
  bool (*render_chart_bytes)(const chart::Chart& chart, int width, int height,
                             const std::string& path, std::string& bytes, std::string& error);
};

// The module's entry returns its functions.
using PlotModuleEntry = const PlotFunctions* (*)();
inline constexpr const char* kPlotModuleEntry = "kawax_plot_functions_v1";
inline constexpr const char* kPlotModuleName = "kawax-plot.so";

}  // namespace kawax::view
