#include "session/mouse_tools.h"

#include <algorithm>

#include "session/field_texts.h"
#include "session/user_interface.h"
#include "base/printf.h"
#include "model/document.h"

namespace kawax {
namespace {

const Section* CurrentSection(const Survey& survey, const ViewState& view) {
  if (view.current_section < 1 || view.current_section > survey.section_count) return nullptr;
  return &survey.section(view.current_section);
}

std::string Metres(float v) { return Format("%8.3f", static_cast<double>(v)); }

// L and H under the mouse, or, while a relative measure is under way, the distances
// from its anchor in plot units (so the L scale does not divide them).
void WriteReadout(const Section& section, ViewState& view, const PlotMouse& mouse) {
  const PlotTransform t = MouseTransform(view, mouse);
  const DisplayRange& r = view.range;
  float l = 0;
  float h = 0;
  if (view.relative_measure) {
    l = static_cast<float>(mouse.x - view.anchor_x) * (r.l_max - r.l_min) /
        static_cast<float>(mouse.width);
    h = static_cast<float>(view.anchor_y - mouse.y) * (r.h_max - r.h_min) /
        static_cast<float>(mouse.height);
  } else {
    l = StoredLAt(section, t, mouse.x);
    h = t.HAt(mouse.y);
  }
  view.fields[Control::kCursorL] = Metres(l);
  view.fields[Control::kCursorH] = Metres(h);
}

void SetLastVertex(ViewState& view, float l, float h) {
  view.area_l.back() = l;
  view.area_h.back() = h;
}

// The next vertex slot, while the list has room; a full list keeps overwriting its
// last entry.
void AdvanceVertex(ViewState& view) {
  if (static_cast<int>(view.area_l.size()) >= kMaxAreaVertices) return;
  view.area_l.push_back(view.area_l.back());
  view.area_h.push_back(view.area_h.back());
}

// Shoelace rule over the closed list (the last entry repeats the first), positive
// when the corners run clockwise on the plot (L to the right, H upward).
float PolygonArea(const std::vector<float>& l, const std::vector<float>& h) {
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
  return PlotTransform(view.range, mouse.width, mouse.height, view.pan_x, view.pan_y);
}

float StoredLAt(const Section& section, const PlotTransform& transform, int x) {
  return (transform.LAt(x) - section.l_offset) / section.l_scale;
}

bool InCurrentPointBox(const Survey& survey, const ViewState& view, const PlotMouse& mouse) {
  const Section* section = CurrentSection(survey, view);
  const PlotTransform t = MouseTransform(view, mouse);
  const int k = view.current_point;
  if (!section || !t.valid() || k < 1 || k > std::min(section->header.point_count, kMaxPoints)) {
    return false;
  }
  const int x = t.PointX(*section, k);
  const int y = t.Y(section->points[static_cast<size_t>(k)].h);
  return mouse.x >= x - 5 && mouse.x < x + 5 && mouse.y >= y - 5 && mouse.y < y + 5;
}

MouseOutcome PlotMouseMove(Document& document, ViewState& view, UserInterface& ui,
                           const PlotMouse& mouse) {
  MouseOutcome out;
  const Survey& survey = document.survey();
  const Section* section = CurrentSection(survey, view);
  if (!section) return {true, false, PlotCursor::kUnchanged};
  if (!mouse.inside) return {true, false, PlotCursor::kArrow};

  WriteReadout(*section, view, mouse);
  out.fields_changed = true;

  if (view.area_mode && view.area_rubber_band && !view.area_l.empty()) {
    const PlotTransform t = MouseTransform(view, mouse);
    SetLastVertex(view, StoredLAt(*section, t, mouse.x), t.HAt(mouse.y));
    ui.Redraw();
    out.consumed = true;
    return out;
  }
  if (view.dragging || InCurrentPointBox(survey, view, mouse)) {
    out.cursor = PlotCursor::kMove;
  } else if (view.relative_measure) {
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

  if (view.area_mode) {
    out.cursor = PlotCursor::kCrossHair;
    const PlotTransform t = MouseTransform(view, mouse);
    if (view.area_l.empty()) {
      view.area_l.push_back(0);
      view.area_h.push_back(0);
    }
    SetLastVertex(view, StoredLAt(*section, t, mouse.x), t.HAt(mouse.y));
    ui.Redraw();
    AdvanceVertex(view);
    view.area_rubber_band = true;
    out.consumed = true;
    return out;
  }
  // A press on the current point starts its drag: the point editing's.
  if (InCurrentPointBox(survey, view, mouse)) return out;

  out.cursor = PlotCursor::kCrossHair;
  view.anchor_x = mouse.x;
  view.anchor_y = mouse.y;
  view.relative_measure = true;
  view.fields[Control::kCursorL] = Metres(0);
  view.fields[Control::kCursorH] = Metres(0);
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
  if (view.dragging) return out;

  if (view.area_mode) {
    const PlotTransform t = MouseTransform(view, mouse);
    const float l = StoredLAt(*section, t, mouse.x);
    const float h = t.HAt(mouse.y);
    if (view.area_l.empty()) {
      view.area_l.push_back(l);
      view.area_h.push_back(h);
    }
    SetLastVertex(view, l, h);
    AdvanceVertex(view);
    // Close the polygon with a copy of its first corner.
    SetLastVertex(view, view.area_l.front(), view.area_h.front());
    ui.Redraw();
    if (view.area_l.size() > 3) {
      view.fields[Control::kArea] = Metres(PolygonArea(view.area_l, view.area_h));
      out.fields_changed = true;
    }
    view.area_rubber_band = false;
    out.consumed = true;
  }
  if (view.relative_measure) {
    view.relative_measure = false;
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
  for (int i = 1; i < n; ++i) {
    const float left = section->points[static_cast<size_t>(i)].l;
    const float right = section->points[static_cast<size_t>(i + 1)].l;
    if (left <= x && x < right) {
      // Half-way picks the right-hand point.
      view.current_point = right - x > x - left ? i : i + 1;
      view.revert_enabled = false;
      ui.Redraw();
      break;
    }
  }
  return {true, false, PlotCursor::kUnchanged};
}

void StartAreaMeasure(ViewState& view) {
  view.area_l.clear();
  view.area_h.clear();
  view.area_rubber_band = false;
  view.fields[Control::kArea] = Metres(0);
  view.area_mode = true;
}

void EndAreaMeasure(ViewState& view, UserInterface& ui) {
  view.fields[Control::kArea] = "　　　";
  view.area_mode = false;
  view.area_rubber_band = false;
  ui.Redraw();
}

void SwitchZoomOff(const Survey& survey, ViewState& view) {
  if (!view.zoomed) return;
  const Section* section = CurrentSection(survey, view);
  if (section) {
    SetLRangeOfScaleMode(*section, view);  // the H range stays as it is
  }
  view.zoomed = false;
  view.pan_x = 0;
  view.pan_y = 0;
}

void ToggleZoom(Document& document, ViewState& view, UserInterface& ui, int width, int height) {
  const Survey& survey = document.survey();
  const Section* section = CurrentSection(survey, view);
  if (!section) return;
  if (view.zoomed) {
    SwitchZoomOff(survey, view);
  } else {
    if (width <= 0 || height <= 0) return;
    // Half the L window: as many metres per pixel along L as along H.
    DisplayRange& r = view.range;
    const float c = (r.h_max - r.h_min) / 2.0f * static_cast<float>(width) /
                    static_cast<float>(height);
    const int k = std::clamp(view.current_point, 0, kMaxPoints);
    const float lp = section->points[static_cast<size_t>(k)].l;
    r.l_min = (lp - c) * section->l_scale + section->l_offset;
    r.l_max = (lp + c) * section->l_scale + section->l_offset;
    view.zoomed = true;
    view.pan_x = 0;
    view.pan_y = 0;
  }
  ui.Redraw();
}

}  // namespace kawax
