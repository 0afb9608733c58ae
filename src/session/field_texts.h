#pragma once
// The texts of the form's fields for the current section and point, and which of
// them the section analysis marks red. Texts are cp932.
#include <string>

#include "session/form_controls.h"
#include "session/view_state.h"
#include "model/survey.h"

namespace kawax {

// Formats every field of the current section and point except the area, the aspect,
// the cursor readout and the boundary fields.
void FillFieldTexts(const Survey& survey, ViewState& view);

// The boundary number and the ten parameters when the current point is a division
// boundary (unset parameters empty); all eleven empty otherwise.
void FillBoundaryFields(const Survey& survey, ViewState& view);

// The part of a redraw that touches no picture: the fields, the boundary fields and
// the aspect text for a plot of plot_width x plot_height pixels.
void UpdateSectionFields(const Survey& survey, ViewState& view, int plot_width, int plot_height);

// The extra fields of the offices' per-section files, for the form's tooltips
// (cp932; empty when there are none): the current section's river code,
// water-system name and river name, and the current point's value.
std::string SectionExtrasText(const Survey& survey, const ViewState& view);
std::string PointValueText(const Survey& survey, const ViewState& view);

// Whether a legend caption or one of the eight checked header heights shows in red:
// its analysis flag is not set. Nothing is red while no survey is shown.
bool IsFieldRed(const ViewState& view, Control control);
// The same for a section with the analysis `analysis`.
bool IsFieldRed(const SectionAnalysis& analysis, Control control);

}  // namespace kawax
