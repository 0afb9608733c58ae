#pragma once
// The mouse on the plot and the buttons beside it that only look at the section:
// the cursor readout of L and H, the relative measure of a dragged distance, the
// area of a polygon clicked on the plot, picking a point by double click, and the
// zoom toggle. None of these changes the survey; dragging the current point is the
// point editing's, which gets every mouse event these tools leave alone.
#include "session/display_range.h"
#include "session/view_state.h"

namespace kawax {

class Document;
class UserInterface;

// A mouse position in the plot frame's client pixels, which are the pixels of the
// width x height picture drawn in it.
struct PlotMouse {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool inside = true;  // within the plot frame
};

// The cursor the view shows over the plot.
enum class PlotCursor { kUnchanged, kArrow, kCrossHair, kMove };

struct MouseOutcome {
  // The event is used up: the point drag must not act on it.
  bool consumed = false;
  // Field texts changed without a redraw: write them to the controls.
  bool fields_changed = false;
  PlotCursor cursor = PlotCursor::kUnchanged;
};

// The most points the area polygon holds, its closing copy of the first included.
inline constexpr int kMaxAreaVertices = 299;

// The transform of the plot for a picture of the mouse's size.
PlotTransform MouseTransform(const ViewState& view, const PlotMouse& mouse);

// Stored L (before the section's L scale and offset) and H under the mouse.
float StoredLAt(const Section& section, const PlotTransform& transform, int x);

// Whether the mouse is within 5 pixels of the plotted current point (the box's right
// and bottom edges excluded): where a press starts a drag.
bool InCurrentPointBox(const Survey& survey, const ViewState& view, const PlotMouse& mouse);

MouseOutcome PlotMouseMove(Document& document, ViewState& view, UserInterface& ui,
                           const PlotMouse& mouse);
MouseOutcome PlotMousePress(Document& document, ViewState& view, UserInterface& ui,
                            const PlotMouse& mouse);
MouseOutcome PlotMouseRelease(Document& document, ViewState& view, UserInterface& ui,
                              const PlotMouse& mouse);
MouseOutcome PlotDoubleClick(Document& document, ViewState& view, UserInterface& ui,
                             const PlotMouse& mouse);

// The area group's buttons. Starting empties the polygon and shows an area of 0;
// ending hides the polygon and blanks the area field.
void StartAreaMeasure(ViewState& view);
void EndAreaMeasure(ViewState& view, UserInterface& ui);

// The zoom toggle for a picture of width x height pixels: on, the L range becomes a
// window around the current point with as many metres per pixel as along H; off, the
// L range of the scale mode comes back. The H range stays; the pan goes to 0.
void ToggleZoom(Document& document, ViewState& view, UserInterface& ui, int width, int height);

// The zoom-off half of the toggle without the redraw: the L range of the scale mode
// again, pan 0. Does nothing while zoom is off.
void SwitchZoomOff(const Survey& survey, ViewState& view);

}  // namespace kawax
