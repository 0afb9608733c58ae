#pragma once
// The texts of the form's fields for the current section and point, and which of
// them the section analysis marks red. Texts are cp932.
#include <string>

#include "session/view_state.h"
#include "model/survey.h"

namespace kawax {

// Control ids of the fields.
namespace field {
inline constexpr int kKp = 1000, kPointNumber = 1001, kLabel = 1002, kLegend = 1003;
inline constexpr int kL = 1004, kH = 1005;
inline constexpr int kLOffset = 1019, kLScale = 1020, kAdjustStep = 1021;
inline constexpr int kFlowDistance = 1035, kLeftStake = 1036, kRightStake = 1037;
inline constexpr int kLeftWaterEdge = 1038, kRightWaterEdge = 1039, kPointCount = 1040;
inline constexpr int kLeftLeveeToe = 1041, kLeftInland = 1042, kRightLeveeToe = 1043;
inline constexpr int kRightInland = 1044, kStructureFlag = 1045, kSurveyDate = 1046;
inline constexpr int kStructureText = 1047, kArea = 1030, kAspect = 1050;
inline constexpr int kCursorL = 1052, kCursorH = 1053;
inline constexpr int kBoundaryNumber = 1093;
inline constexpr int kFirstBoundaryParam = 1094, kLastBoundaryParam = 1103;
inline constexpr int kFirstLegendCaption = 1054, kLastLegendCaption = 1068;
}  // namespace field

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

// Whether the legend caption 1054..1068 or the header edit 1036..1039, 1041..1044
// shows in red: its analysis flag is not set. Nothing is red while no survey is shown.
bool IsFieldRed(const ViewState& view, int id);

}  // namespace kawax
