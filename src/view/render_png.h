#pragma once
// Drawing the plot into a PNG file without a window, for the batch tool. This
// header includes no Qt header, so that code compiled as cp932 can use it.
#include <string>

#include "edit/view_state.h"
#include "model/survey.h"

namespace kawax::view {

// Draws the current section of `view` into a width x height picture and writes it
// to `path` as PNG. Starts an off-screen application object when none exists.
// On failure returns false with `error` (cp932) naming the file.
bool RenderSectionPng(const Survey& survey, const ViewState& view, int width, int height,
                      const std::string& path, std::string& error);

}  // namespace kawax::view
