// The entry of the drawing module (plot_module.h): the batch tool looks it up by
// name once it needs to draw.
#include "view/plot_module.h"

#include <type_traits>

#include "view/render_png.h"

namespace {

constexpr kawax::view::PlotFunctions kFunctions{
    &kawax::view::RenderSectionPng,
    &kawax::view::RenderChartFile,
    &kawax::view::PrintSurveyPdf,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const kawax::view::PlotFunctions*
kawax_plot_functions_v1() {
  return &kFunctions;
}
static_assert(std::is_same_v<decltype(&kawax_plot_functions_v1), kawax::view::PlotModuleEntry>);
