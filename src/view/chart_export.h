#pragma once
// A chart written to a file as PNG, SVG or PDF, the format named by the file's
// extension. This header includes no Qt header, so that code compiled as cp932 can
// use it; the functions need a Qt application object (RenderChartFile in
// render_png.h starts one for the batch tool).
#include <optional>
#include <string>

#include "compute/output/chart.h"

namespace kawax::view {

using chart::ChartFileFormat;
using chart::ChartFileFormatOf;

// The picture is width x height pixels; the SVG and the PDF page have that size at
// 96 pixels an inch and keep lines and text as vectors. False with `error` (cp932,
// naming the file) when the file cannot be written or its name has no known
// extension; the file is replaced only when everything was written.
// The bytes WriteChartFile would write, for the caller to write; false with `error`
// as above when the chart cannot be drawn.
bool ChartFileBytes(const chart::Chart& chart, int width, int height, const std::string& path,
                    std::string& bytes, std::string& error);

bool WriteChartFile(const chart::Chart& chart, int width, int height, const std::string& path,
                    std::string& error);

}  // namespace kawax::view
