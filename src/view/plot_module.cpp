// The entry of the drawing module (plot_module.h): the batch tool looks it up by
// name once it needs to draw.
#include "view/plot_module.h"

#include <new>
#include <type_traits>

#include "base/cp932.h"
#include "view/chart_export.h"
#include "view/render_png.h"

namespace {

using namespace kawax;

// Qt allocates as it draws (a 300 dpi page, a PDF stream): running out of memory
// there is a failure of this one output, reported as any other, not an exception
// that crosses the module's edge.
template <typename Draw>
bool OrOutOfMemory(const std::string& path, std::string& error, Draw draw) {
  try {
    return draw();
  } catch (const std::bad_alloc&) {
    error = Utf8ToCp932(path) + Utf8ToCp932(": 図を描くためのメモリが足りません。");
    return false;
  }
}

bool RenderSectionPng(const Survey& survey, const ViewState& view, int width, int height,
                      const std::string& path, std::string& error) {
  return OrOutOfMemory(path, error, [&] {
    return view::RenderSectionPng(survey, view, width, height, path, error);
  });
}

bool RenderChartFile(const chart::Chart& chart, int width, int height, const std::string& path,
                     std::string& error) {
  return OrOutOfMemory(path, error,
                       [&] { return view::RenderChartFile(chart, width, height, path, error); });
}

bool RenderChartBytes(const chart::Chart& chart, int width, int height, const std::string& path,
                      std::string& bytes, std::string& error) {
  return OrOutOfMemory(path, error, [&] {
    return view::RenderChartBytes(chart, width, height, path, bytes, error);
  });
}

bool PrintSurveyPdf(const Survey& survey, const ViewState& view, PrintedOverlays& overlays,
                    const std::string& title, const std::string& path, std::string& error) {
  return OrOutOfMemory(path, error, [&] {
    return view::PrintSurveyPdf(survey, view, overlays, title, path, error);
  });
}

constexpr view::PlotFunctions kFunctions{
    &RenderSectionPng,
    &RenderChartFile,
    &PrintSurveyPdf,
    &RenderChartBytes,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const kawax::view::PlotFunctions*
kawax_plot_functions_v1() {
  return &kFunctions;
}
static_assert(std::is_same_v<decltype(&kawax_plot_functions_v1), kawax::view::PlotModuleEntry>);
