#pragma once
// Drawing the plot into a PNG file without a window, for the batch tool. This
// header includes no Qt header, so that code compiled as cp932 can use it.
#include <functional>
#include <string>

#include "session/user_interface.h"
#include "session/view_state.h"
#include "model/document.h"
#include "model/survey.h"
#include "compute/output/chart.h"

namespace kawax::view {

// Draws the current section of `view` into a width x height picture and writes it
// to `path` as PNG. Starts an off-screen application object when none exists.
// On failure returns false with `error` (cp932) naming the file.
bool RenderSectionPng(const Survey& survey, const ViewState& view, int width, int height,
                      const std::string& path, std::string& error);

// Draws `chart` into a width x height picture and writes it to `path` as PNG.
bool RenderChartPng(const chart::Chart& chart, int width, int height, const std::string& path,
                    std::string& error);

// Writes `chart` to `path` as PNG, SVG or PDF by its extension (chart_export.h),
// width x height pixels.
bool RenderChartFile(const chart::Chart& chart, int width, int height, const std::string& path,
                     std::string& error);

// Prints every section, four to a page, into a PDF at `path` (A4 portrait, 300 dpi)
// with `title` (UTF-8) at the top of each page. `reload_overlays(kp)` refreshes the
// overlay slots for each printed section when overlays are active.
bool PrintSurveyPdf(Document& document, ViewState& view, UserInterface& ui,
                    const std::string& title, const std::string& path,
                    const std::function<void(float)>& reload_overlays, std::string& error);

}  // namespace kawax::view
