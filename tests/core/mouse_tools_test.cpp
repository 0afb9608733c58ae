// The mouse tools on the plot: readout, relative measure, area polygon, point pick
// by double click and the zoom toggle, driven with pixels of a known picture.
#include <gtest/gtest.h>

#include <initializer_list>

#include "session/field_texts.h"
#include "session/mouse_tools.h"
#include "fake_user_interface.h"
#include "model/document.h"

namespace kawax {
namespace {

using testing::FakeUserInterface;

// A picture of 500 x 250 pixels showing L 0..100 and H 0..50: 5 pixels per metre
// both ways, so corner pixels map to whole metres.
constexpr int kWidth = 500;
constexpr int kHeight = 250;

class MouseToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetPoints({{0, 10}, {10, 20}, {30, 5}, {60, 30}});
    view.current.section = 1;
    view.current.point = 1;
    view.form.controls_enabled = true;
    view.plot.range = {50, 0, 100, 0};  // h_max, h_min, l_max, l_min
  }

  void SetPoints(std::initializer_list<std::pair<float, float>> lh) {
    Survey& survey = document.survey();
    Section& s = survey.section(1);
    s.Clear();
    int k = 0;
    for (auto [l, h] : lh) s.point(++k) = {0, l, h};
    s.header.point_count = k;
    survey.section_count = 1;
  }
  Section& section() { return document.survey().section(1); }

  static PlotMouse At(int x, int y) { return {x, y, kWidth, kHeight, true}; }
  // Pixel of plot L and H on the picture without pan.
  static PlotMouse AtLH(float l, float h) {
    return At(static_cast<int>(l * 5), kHeight - static_cast<int>(h * 5));
  }

  MouseOutcome Move(PlotMouse m) { return PlotMouseMove(document, view, ui, m); }
  MouseOutcome Press(PlotMouse m) { return PlotMousePress(document, view, ui, m); }
  MouseOutcome Release(PlotMouse m) { return PlotMouseRelease(document, view, ui, m); }
  void Click(PlotMouse m) {
    Press(m);
    Release(m);
  }

  Document document;
  ViewState view;
  FakeUserInterface ui;
};

TEST_F(MouseToolsTest, ReadoutIsStoredLAndHUnderTheMouse) {
  struct Case {
    float l_scale, l_offset;
    int pan_x, pan_y, x, y;
    const char* l;
    const char* h;
  };
  const Case cases[] = {
      {1, 0, 0, 0, 250, 125, "  50.000", "  25.000"},
      {2, 10, 0, 0, 250, 125, "  20.000", "  25.000"},      // (50 - 10) / 2
      {1, 0, 0, 10, 250, kHeight, "  50.000", "   2.000"},  // panned down: H min + py
      {1, 0, 50, 0, 0, 0, " -10.000", "  50.000"},
      {0.5f, -5, 0, 0, 1, 249, "  10.400", "   0.200"},  // (0.2 + 5) / 0.5
  };
  for (const Case& c : cases) {
    section().l_scale = c.l_scale;
    section().l_offset = c.l_offset;
    view.plot.pan_x = c.pan_x;
    view.plot.pan_y = c.pan_y;
    const MouseOutcome out = Move(At(c.x, c.y));
    EXPECT_TRUE(out.fields_changed);
    EXPECT_EQ(view.form.Field(Control::kCursorL), c.l) << c.x << "," << c.y;
    EXPECT_EQ(view.form.Field(Control::kCursorH), c.h) << c.x << "," << c.y;
  }
}

TEST_F(MouseToolsTest, RelativeMeasureReadsPlotDistancesFromThePress) {
  section().l_scale = 2;
  section().l_offset = 10;
  const MouseOutcome press = Press(At(100, 100));
  EXPECT_TRUE(press.consumed);
  EXPECT_EQ(press.cursor, PlotCursor::kCrossHair);
  EXPECT_EQ(view.form.Field(Control::kCursorL), "   0.000");
  EXPECT_EQ(view.form.Field(Control::kCursorH), "   0.000");

  // 50 pixels right and 10 up: 10 m and 2 m whatever the L scale.
  const MouseOutcome move = Move(At(150, 90));
  EXPECT_EQ(move.cursor, PlotCursor::kCrossHair);
  EXPECT_EQ(view.form.Field(Control::kCursorL), "  10.000");
  EXPECT_EQ(view.form.Field(Control::kCursorH), "   2.000");
  EXPECT_EQ(ui.redraws, 0);  // measuring changes no picture

  EXPECT_TRUE(Release(At(150, 90)).consumed);
  EXPECT_EQ(Move(At(150, 90)).cursor, PlotCursor::kArrow);
  EXPECT_EQ(view.form.Field(Control::kCursorL), "  10.000");  // absolute again: (30 - 10) / 2
  EXPECT_EQ(view.form.Field(Control::kCursorH), "  32.000");
}

TEST_F(MouseToolsTest, CurrentPointBoxGivesTheMoveCursorAndLeavesThePressToTheDrag) {
  view.current.point = 2;  // L 10, H 20: pixel (50, 150)
  struct Case {
    int x, y;
    PlotCursor cursor;
  };
  const Case cases[] = {
      {45, 145, PlotCursor::kMove},  {54, 154, PlotCursor::kMove},  {55, 150, PlotCursor::kArrow},
      {50, 155, PlotCursor::kArrow}, {44, 150, PlotCursor::kArrow},
  };
  for (const Case& c : cases) EXPECT_EQ(Move(At(c.x, c.y)).cursor, c.cursor) << c.x << "," << c.y;

  // While a point is dragged the cursor stays the move cursor anywhere.
  view.mouse.dragging = true;
  const MouseOutcome dragged = Move(At(300, 20));
  EXPECT_EQ(dragged.cursor, PlotCursor::kMove);
  EXPECT_FALSE(dragged.consumed);
  EXPECT_FALSE(Release(At(300, 20)).consumed);
  view.mouse.dragging = false;

  const MouseOutcome press = Press(At(50, 150));
  EXPECT_FALSE(press.consumed);
  EXPECT_FALSE(view.mouse.relative_measure);
}

TEST_F(MouseToolsTest, MouseOutsideThePlotOrWithoutASurveyDoesNothing) {
  PlotMouse outside = At(250, 125);
  outside.inside = false;
  view.form.fields[Control::kCursorL] = "typed";
  const MouseOutcome out = Move(outside);
  EXPECT_EQ(out.cursor, PlotCursor::kArrow);
  EXPECT_TRUE(out.consumed);
  EXPECT_EQ(view.form.Field(Control::kCursorL), "typed");

  view.current.section = 0;
  view.mouse.area_mode = true;
  EXPECT_TRUE(Press(At(250, 125)).consumed);
  EXPECT_TRUE(view.mouse.area_l.empty());
  EXPECT_FALSE(view.mouse.relative_measure);
}

TEST_F(MouseToolsTest, AreaOfClickedCornersIsSignedByTheirTurn) {
  struct Case {
    std::initializer_list<std::pair<float, float>> corners;
    const char* area;
  };
  const Case cases[] = {
      {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}, "   1.000"},  // clockwise on the plot
      {{{1, 0}, {1, 1}, {0, 1}, {0, 0}}, "  -1.000"},  // anticlockwise
      {{{10, 10}, {10, 30}, {50, 10}}, " 400.000"},    // a triangle
  };
  for (const Case& c : cases) {
    StartAreaMeasure(view);
    EXPECT_EQ(view.form.Field(Control::kArea), "   0.000");
    for (auto [l, h] : c.corners) Click(AtLH(l, h));
    EXPECT_EQ(view.form.Field(Control::kArea), c.area);
    // Each click adds its corner twice, then the closing copy of the first.
    EXPECT_EQ(view.mouse.area_l.size(), 2 * c.corners.size() + 1);
    EXPECT_EQ(view.mouse.area_l.back(), view.mouse.area_l.front());
    EXPECT_EQ(view.mouse.area_h.back(), view.mouse.area_h.front());
  }
}

TEST_F(MouseToolsTest, AreaFollowsTheRubberBandAndIsInStoredL) {
  section().l_scale = 2;  // plot L = 2 x stored L
  StartAreaMeasure(view);
  // One click: no area yet, the field keeps its 0.
  Click(AtLH(0, 0));
  EXPECT_EQ(view.form.Field(Control::kArea), "   0.000");
  // A press dragged before its release: the side follows the mouse, and the
  // release adds its far end.
  EXPECT_TRUE(Press(AtLH(0, 10)).consumed);
  EXPECT_TRUE(view.mouse.area_rubber_band);
  const int redraws = ui.redraws;
  EXPECT_TRUE(Move(AtLH(20, 30)).consumed);
  EXPECT_EQ(ui.redraws, redraws + 1);
  EXPECT_FLOAT_EQ(view.mouse.area_l.back(), 10.0f);
  EXPECT_FLOAT_EQ(view.mouse.area_h.back(), 30.0f);
  Release(AtLH(20, 10));
  EXPECT_FALSE(view.mouse.area_rubber_band);
  // Corners in stored L: (0,0) (0,10) (10,10): 50 square metres, not 100.
  EXPECT_EQ(view.form.Field(Control::kArea), "  50.000");
  // Moving without the button changes no corner.
  Move(AtLH(90, 40));
  EXPECT_FLOAT_EQ(view.mouse.area_l.back(), 0.0f);

  EndAreaMeasure(view, ui);
  EXPECT_EQ(view.form.Field(Control::kArea), "　　　");
  EXPECT_FALSE(view.mouse.area_mode);
}

TEST_F(MouseToolsTest, FullAreaListKeepsItsFirstCornersAndStaysClosed) {
  StartAreaMeasure(view);
  for (int i = 0; i < 200; ++i) Click(At(i, 100 + (i % 7)));
  ASSERT_EQ(static_cast<int>(view.mouse.area_l.size()), kMaxAreaVertices);
  EXPECT_EQ(view.mouse.area_l.back(), view.mouse.area_l.front());
  // Corner 298 is the release of click 149, at pixel 148; later clicks only
  // overwrite corner 299, which closes the polygon again at each release.
  EXPECT_FLOAT_EQ(view.mouse.area_l[kMaxAreaVertices - 2], 148 / 5.0f);
}

TEST_F(MouseToolsTest, AreaButtonsSwitchEachOther) {
  Survey& survey = document.survey();
  EXPECT_TRUE(IsControlEnabled(view, survey, Control::kAreaStart));
  EXPECT_FALSE(IsControlEnabled(view, survey, Control::kAreaEnd));
  StartAreaMeasure(view);
  EXPECT_FALSE(IsControlEnabled(view, survey, Control::kAreaStart));
  EXPECT_TRUE(IsControlEnabled(view, survey, Control::kAreaEnd));
  EndAreaMeasure(view, ui);
  EXPECT_TRUE(IsControlEnabled(view, survey, Control::kAreaStart));
  EXPECT_FALSE(IsControlEnabled(view, survey, Control::kAreaEnd));
}

TEST_F(MouseToolsTest, DoubleClickPicksTheNearerPointOfItsInterval) {
  // Points at L 0, 10, 30, 60; 5 pixels per metre.
  view.plot.range.l_min = -10;  // pixel 0 is L -10
  view.plot.range.l_max = 90;
  struct Case {
    int x;
    int point;  // 0: nothing picked
  };
  const Case cases[] = {
      {74, 1},            // L 4.8
      {75, 2},            // L 5: half-way picks the right-hand point
      {150, 3},           // L 20: half-way between 10 and 30
      {149, 2}, {50, 1},  // exactly on point 1
      {0, 0},             // left of point 1
      {350, 0},           // on the last point
      {400, 0},           // right of it
  };
  for (const Case& c : cases) {
    view.current.point = 4;
    view.history.OfferRevert();
    const int redraws = ui.redraws;
    PlotDoubleClick(document, view, ui, At(c.x, 100));
    if (c.point == 0) {
      EXPECT_EQ(view.current.point, 4) << c.x;
      EXPECT_TRUE(view.history.revert_offered());
      EXPECT_EQ(ui.redraws, redraws);
    } else {
      EXPECT_EQ(view.current.point, c.point) << c.x;
      EXPECT_FALSE(view.history.revert_offered());
      EXPECT_EQ(ui.redraws, redraws + 1);
    }
  }
  // The pick compares stored L: with L scale 2 and offset 10, pixel 150 is plot L 20,
  // stored L 5, half-way between points 1 and 2.
  section().l_scale = 2;
  section().l_offset = 10;
  PlotDoubleClick(document, view, ui, At(150, 100));
  EXPECT_EQ(view.current.point, 2);
}

TEST_F(MouseToolsTest, ZoomWindowsTheCurrentPointAndRestoresTheModeRange) {
  // H range 10 on 400 x 200 pixels: an L window of 20 m around the current point.
  SetPoints({{0, 1}, {50, 2}, {100, 3}});
  view.plot.range = {10, 0, 101, -1};
  view.current.point = 2;
  view.plot.pan_x = 7;
  view.plot.pan_y = 3;
  ToggleZoom(document, view, ui, 400, 200);
  EXPECT_TRUE(view.plot.zoomed);
  EXPECT_FLOAT_EQ(view.plot.range.l_min, 40);
  EXPECT_FLOAT_EQ(view.plot.range.l_max, 60);
  EXPECT_FLOAT_EQ(view.plot.range.h_min, 0);
  EXPECT_FLOAT_EQ(view.plot.range.h_max, 10);
  EXPECT_EQ(view.plot.pan_x, 0);
  EXPECT_EQ(view.plot.pan_y, 0);
  EXPECT_EQ(ui.redraws, 1);

  // Off: the automatic L range is back, an H range changed meanwhile stays.
  view.plot.range.h_max = 20;
  view.plot.pan_y = 5;
  ToggleZoom(document, view, ui, 400, 200);
  EXPECT_FALSE(view.plot.zoomed);
  EXPECT_FLOAT_EQ(view.plot.range.l_min, -1);
  EXPECT_FLOAT_EQ(view.plot.range.l_max, 101);
  EXPECT_FLOAT_EQ(view.plot.range.h_max, 20);
  EXPECT_EQ(view.plot.pan_y, 0);
  EXPECT_EQ(ui.redraws, 2);

  // With L scale 2 and offset 10 the window is in plot L around the scaled point.
  section().l_scale = 2;
  section().l_offset = 10;
  view.plot.range.h_max = 10;
  ToggleZoom(document, view, ui, 400, 200);
  EXPECT_FLOAT_EQ(view.plot.range.l_min, 90);
  EXPECT_FLOAT_EQ(view.plot.range.l_max, 130);
}

TEST_F(MouseToolsTest, ZoomOffFollowsTheScaleMode) {
  SetPoints({{0, 1}, {50, 2}, {100, 3}});
  view.plot.scale = {5, 0, 30, 10};  // L minimum 5, L length 30
  struct Case {
    ScaleMode mode;
    float l_min, l_max;
  };
  const Case cases[] = {{ScaleMode::kAutomatic, -1, 101},
                        {ScaleMode::kManual, 5, 35},
                        {ScaleMode::kManualLength, -1, 29}};
  for (const Case& c : cases) {
    view.plot.scale_mode = c.mode;
    view.plot.range = {10, 0, 1, 0};
    view.plot.zoomed = true;
    ToggleZoom(document, view, ui, 400, 200);
    EXPECT_FALSE(view.plot.zoomed);
    EXPECT_FLOAT_EQ(view.plot.range.l_min, c.l_min) << static_cast<int>(c.mode);
    EXPECT_FLOAT_EQ(view.plot.range.l_max, c.l_max) << static_cast<int>(c.mode);
  }
}

}  // namespace
}  // namespace kawax
