#pragma once
// Drawing the plot into a PNG file without a window, for the batch tool. This
// header includes no Qt header, so that code compiled as cp932 can use it.
#include <string>

#include "model/survey.h"
#include "session/overlay.h"
#include "session/view_state.h"
#include "compute/output/chart.h"

namespace kawax::view {

// Draws the current section of `view` into a width x height picture and writes it
// to `path` as PNG ("-": standard output). Starts an off-screen application object
// when none exists.
// On failure returns false with `error` (cp932) naming the file.
bool RenderSectionPng(const Survey& survey, const ViewState& view, int width, int height,
                      const std::string& path, std::string& error);

// Draws `chart` into a width x height picture and writes it to `path` as PNG ("-":
// standard output).
bool RenderChartPng(const chart::Chart& chart, int width, int height, const std::string& path,
                    std::string& error);

// Writes `chart` to `path` as PNG, SVG or PDF by its extension (chart_export.h),
// width x height pixels.
bool RenderChartFile(const chart::Chart& chart, int width, int height, const std::string& path,
                     std::string& error);

// The same file's bytes, for the caller to write; `path` names the format and the
// file in messages.
bool RenderChartBytes(const chart::Chart& chart, int width, int height, const std::string& path,
                      std::string& bytes, std::string& error);

// Prints every section, four to a page, into a PDF at `path` ("-": standard output;
// A4 portrait, 300 dpi) with `title` (UTF-8) at the top of each page; the survey and
// the view stay as they are. `overlays` reads the overlay sections of each printed
// KP and keeps what it could not find for the caller's one message.
bool PrintSurveyPdf(const Survey& survey, const ViewState& view, PrintedOverlays& overlays,
                    const std::string& title, const std::string& path, std::string& error);

}  // namespace kawax::view
