/*
 * Handles mouse events on the plot and the area and zoom buttons, reading the survey through the
 * Document without writing to it. Each handler returns a MouseOutcome that says whether the event
 * is used up, whether field texts must be written, and which cursor to show; events left
 * unconsumed go to the point editing. The tools share state in view.mouse: area_mode,
 * area_rubber_band and the vertex lists for the area, and relative_measure with its anchor for the
 * distance measure. Pixels become values through MouseTransform, and StoredLAt undoes the
 * section's L scale and offset.
 */
#include "session/mouse_tools.h"

#include <algorithm>

#include "session/field_texts.h"
#include "session/user_interface.h"
#include "base/printf.h"
#include "model/document.h"

namespace kawax {
namespace {

// A null result makes every handler return early without touching the view.
const Section* CurrentSection(const Survey& survey, const ViewState& view) {
  if (view.current.section < 1 || view.current.section > survey.section_count) return nullptr;
  return &survey.section(view.current.section);
}

std::string Metres(float v) { return Format("%8.3f", static_cast<double>(v)); }

// L and H under the mouse, or, while a relative measure is under way, the distances
// from its anchor in plot units (so the L scale does not divide them).
void WriteReadout(const Section& section, ViewState& view, const PlotMouse& mouse) {
  const PlotTransform t = MouseTransform(view, mouse);
  const DisplayRange& r = view.plot.range;
  float l = 0;
  float h = 0;
  if (view.mouse.relative_measure) {
    // The pixel difference is scaled by the range per pixel; with an L range of 0..100 on a
    // 500-pixel picture, 50 pixels right reads 10. H uses anchor minus mouse y, so moving up reads
    // positive.
    l = static_cast<float>(mouse.x - view.mouse.anchor_x) * (r.l_max - r.l_min) /
        static_cast<float>(mouse.width);
    h = static_cast<float>(view.mouse.anchor_y - mouse.y) * (r.h_max - r.h_min) /
        static_cast<float>(mouse.height);
  } else {
    l = StoredLAt(section, t, mouse.x);
    h = t.HAt(mouse.y);
  }
  view.form.fields[Control::kCursorL] = Metres(l);
  view.form.fields[Control::kCursorH] = Metres(h);
}

void SetLastVertex(ViewState& view, float l, float h) {
  // Callers ensure the lists are not empty before this call.
  view.mouse.area_l.back() = l;
  view.mouse.area_h.back() = h;
}

// The next vertex slot, while the list has room; a full list keeps overwriting its
// last entry.
void AdvanceVertex(ViewState& view) {
  // Once the list holds kMaxAreaVertices entries no slot is added, so the next SetLastVertex
  // overwrites the last corner.
  if (static_cast<int>(view.mouse.area_l.size()) >= kMaxAreaVertices) return;
  // The new slot starts as a copy of the last corner, so the rubber band begins there until the
  // mouse moves.
  view.mouse.area_l.push_back(view.mouse.area_l.back());
  view.mouse.area_h.push_back(view.mouse.area_h.back());
}

// Shoelace rule over the closed list (the last entry repeats the first), positive
// when the corners run clockwise on the plot (L to the right, H upward).
float PolygonArea(const std::vector<float>& l, const std::vector<float>& h) {
  // m counts the corners without the closing copy, and the modulo wraps the neighbours. For the
  // corners (0,0), (1,0), (1,1), (0,1), which run counterclockwise, the sum is 2 and the area is
  // -1. The only caller passes more than three entries, so m is at least 3.
  const int m = static_cast<int>(l.size()) - 1;
  float sum = 0;
  for (int j = 0; j < m; ++j) {
    const float before = l[static_cast<size_t>((j + m - 1) % m)];
    const float after = l[static_cast<size_t>((j + 1) % m)];
    sum += h[static_cast<size_t>(j)] * (before - after);
  }
  return -0.5f * sum;
}

}  // namespace

PlotTransform MouseTransform(const ViewState& view, const PlotMouse& mouse) {
  return PlotTransform(view.plot.range, mouse.width, mouse.height, view.plot.pan_x,
                       view.plot.pan_y);
}

float StoredLAt(const Section& section, const PlotTransform& transform, int x) {
  // This inverts the plot mapping l * l_scale + l_offset that ToggleZoom uses.
  return (transform.LAt(x) - section.l_offset) / section.l_scale;
}

bool InCurrentPointBox(const Survey& survey, const ViewState& view, const PlotMouse& mouse) {
  const Section* section = CurrentSection(survey, view);
  const PlotTransform t = MouseTransform(view, mouse);
  const int k = view.current.point;
  // An invalid transform or a point outside 1..point count never counts as a hit.
  if (!section || !t.valid() || k < 1 || k > std::min(section->header.point_count, kMaxPoints)) {
    return false;
  }
  const int x = t.PointX(*section, k);
  const int y = t.Y(section->point(k).h);
  // For a point plotted at x = 100, the box spans x = 95..104.
  return mouse.x >= x - 5 && mouse.x < x + 5 && mouse.y >= y - 5 && mouse.y < y + 5;
}

MouseOutcome PlotMouseMove(Document& document, ViewState& view, UserInterface& ui,
                           const PlotMouse& mouse) {
  MouseOutcome out;
  const Survey& survey = document.survey();
  const Section* section = CurrentSection(survey, view);
  // With no section the event is used up and the cursor is left as it is.
  if (!section) return {true, false, PlotCursor::kUnchanged};
  if (!mouse.inside) return {true, false, PlotCursor::kArrow};

  WriteReadout(*section, view, mouse);
  out.fields_changed = true;

  // While a corner is being placed, the open last vertex follows the mouse; consuming the event
  // keeps the point drag out of it.
  if (view.mouse.area_mode && view.mouse.area_rubber_band && !view.mouse.area_l.empty()) {
    const PlotTransform t = MouseTransform(view, mouse);
    SetLastVertex(view, StoredLAt(*section, t, mouse.x), t.HAt(mouse.y));
    ui.Redraw();
    out.consumed = true;
    return out;
  }
  if (view.mouse.dragging || InCurrentPointBox(survey, view, mouse)) {
    out.cursor = PlotCursor::kMove;
  } else if (view.mouse.relative_measure) {
    out.cursor = PlotCursor::kCrossHair;
  } else {
    out.cursor = PlotCursor::kArrow;
  }
  // Moving a dragged point is the point editing's.
  return out;
}

MouseOutcome PlotMousePress(Document& document, ViewState& view, UserInterface& ui,
                            const PlotMouse& mouse) {
  MouseOutcome out;
  const Survey& survey = document.survey();
  const Section* section = CurrentSection(survey, view);
  if (!section || !mouse.inside) return {true, false, PlotCursor::kUnchanged};

  if (view.mouse.area_mode) {
    out.cursor = PlotCursor::kCrossHair;
    const PlotTransform t = MouseTransform(view, mouse);
    // The first press creates the slot that SetLastVertex fills.
    if (view.mouse.area_l.empty()) {
      view.mouse.area_l.push_back(0);
      view.mouse.area_h.push_back(0);
    }
    SetLastVertex(view, StoredLAt(*section, t, mouse.x), t.HAt(mouse.y));
    ui.Redraw();
    // Advancing after the corner is fixed gives a fresh slot for the rubber band to move.
    AdvanceVertex(view);
    view.mouse.area_rubber_band = true;
    out.consumed = true;
    return out;
  }
  // A press on the current point starts its drag: the point editing's.
  if (InCurrentPointBox(survey, view, mouse)) return out;

  out.cursor = PlotCursor::kCrossHair;
  view.mouse.anchor_x = mouse.x;
  view.mouse.anchor_y = mouse.y;
  // The readout then shows distances from this anchor until release, starting at 0.
  view.mouse.relative_measure = true;
  view.form.fields[Control::kCursorL] = Metres(0);
  view.form.fields[Control::kCursorH] = Metres(0);
  out.fields_changed = true;
  out.consumed = true;
  return out;
}

MouseOutcome PlotMouseRelease(Document& document, ViewState& view, UserInterface& ui,
                              const PlotMouse& mouse) {
  MouseOutcome out;
  const Section* section = CurrentSection(document.survey(), view);
  if (!section) return {true, false, PlotCursor::kUnchanged};
  // Ending a drag is the point editing's.
  if (view.mouse.dragging) return out;

  // The release places a corner even outside the frame, because inside is not checked here.
  if (view.mouse.area_mode) {
    const PlotTransform t = MouseTransform(view, mouse);
    const float l = StoredLAt(*section, t, mouse.x);
    const float h = t.HAt(mouse.y);
    if (view.mouse.area_l.empty()) {
      view.mouse.area_l.push_back(l);
      view.mouse.area_h.push_back(h);
    }
    SetLastVertex(view, l, h);
    AdvanceVertex(view);
    // Close the polygon with a copy of its first corner.
    SetLastVertex(view, view.mouse.area_l.front(), view.mouse.area_h.front());
    ui.Redraw();
    // More than three entries means at least three corners plus the closing copy, the least that
    // encloses an area.
    if (view.mouse.area_l.size() > 3) {
      view.form.fields[Control::kArea] = Metres(PolygonArea(view.mouse.area_l, view.mouse.area_h));
      out.fields_changed = true;
    }
    view.mouse.area_rubber_band = false;
    out.consumed = true;
  }
  // A relative measure also ends here, so a later move shows absolute L and H again.
  if (view.mouse.relative_measure) {
    view.mouse.relative_measure = false;
    out.consumed = true;
  }
  return out;
}

MouseOutcome PlotDoubleClick(Document& document, ViewState& view, UserInterface& ui,
                             const PlotMouse& mouse) {
  const Section* section = CurrentSection(document.survey(), view);
  if (!section || !mouse.inside) return {true, false, PlotCursor::kUnchanged};
  const float x = StoredLAt(*section, MouseTransform(view, mouse), mouse.x);
  const int n = std::min(section->header.point_count, kMaxPoints);
  // Only adjacent pairs with left <= x < right match; a click beyond the last point changes
  // nothing. For left 2, right 6 and x 4, both distances are 2, so point i + 1 is picked.
  for (int i = 1; i < n; ++i) {
    const float left = section->point(i).l;
    const float right = section->point(i + 1).l;
    if (left <= x && x < right) {
      // Half-way picks the right-hand point.
      view.current.point = right - x > x - left ? i : i + 1;
      // Picking another point withdraws 戻す, as for any change of the current point.
      view.history.WithdrawRevertOffer();
      ui.Redraw();
      break;
    }
  }
  return {true, false, PlotCursor::kUnchanged};
}

void StartAreaMeasure(ViewState& view) {
  view.mouse.area_l.clear();
  view.mouse.area_h.clear();
  view.mouse.area_rubber_band = false;
  view.form.fields[Control::kArea] = Metres(0);
  view.mouse.area_mode = true;
}

void EndAreaMeasure(ViewState& view, UserInterface& ui) {
  // The full-width spaces blank the field instead of showing 0.
  view.form.fields[Control::kArea] = "　　　";
  view.mouse.area_mode = false;
  view.mouse.area_rubber_band = false;
  ui.Redraw();
}

void SwitchZoomOff(const Survey& survey, ViewState& view) {
  if (!view.plot.zoomed) return;
  const Section* section = CurrentSection(survey, view);
  if (section) {
    // With no current section only the zoom flag and the pan are reset, and the range is left as
    // it was.
    SetLRangeOfScaleMode(*section, view);  // the H range stays as it is
  }
  view.plot.zoomed = false;
  view.plot.pan_x = 0;
  view.plot.pan_y = 0;
}

void ToggleZoom(Document& document, ViewState& view, UserInterface& ui, int width, int height) {
  const Survey& survey = document.survey();
  const Section* section = CurrentSection(survey, view);
  if (!section) return;
  if (view.plot.zoomed) {
    SwitchZoomOff(survey, view);
  } else {
    // A zero-sized picture leaves the zoom off, with no redraw.
    if (width <= 0 || height <= 0) return;
    // Half the L window: as many metres per pixel along L as along H.
    DisplayRange& r = view.plot.range;
    // c is half the window in stored L. With an H range of 10 on an 800 x 400 picture, c is 10, so
    // the window is lp - 10..lp + 10 before scale and offset.
    const float c =
        (r.h_max - r.h_min) / 2.0f * static_cast<float>(width) / static_cast<float>(height);
    const int k = std::clamp(view.current.point, 0, kMaxPoints);
    const float lp = section->point(k).l;
    r.l_min = (lp - c) * section->l_scale + section->l_offset;
    r.l_max = (lp + c) * section->l_scale + section->l_offset;
    view.plot.zoomed = true;
    view.plot.pan_x = 0;
    view.plot.pan_y = 0;
  }
  // Both branches end with a redraw, unlike SwitchZoomOff called on its own.
  ui.Redraw();
}

}  // namespace kawax
