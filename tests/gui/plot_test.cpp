// Pixels of the plot: the ground line where the transform puts it, legend ticks,
// the load warning, and nothing meaningless for a degenerate section.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <initializer_list>

#include "base/cp932.h"
#include "session/display_range.h"
#include "session/plot_model.h"
#include "session/view_state.h"
#include "view/plot_painter.h"
#include "model/division_table.h"

namespace kawax::view {
namespace {

struct P {
  int legend;
  float l, h;
};

class PlotTest : public ::testing::Test {
 protected:
  PlotTest() : survey(MakeSurvey()) {}

  void Set(std::initializer_list<P> points) {
    Section& section = survey->section(1);
    section.Clear();
    int k = 0;
    for (const P& p : points) section.point(++k) = {p.legend, p.l, p.h};
    section.header.point_count = k;
    survey->section_count = 1;
    view.current.section = 1;
    ResetDisplayRange(*survey, view);
  }
  QImage Render() { return RenderSectionPlot(*survey, view, kW, kH); }
  PlotTransform Transform() const {
    return {view.plot.range, kW, kH, view.plot.pan_x, view.plot.pan_y};
  }

  int Count(const QImage& image, QColor colour, QRect area) const {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        if (image.pixelColor(x, y) == colour) ++n;
      }
    }
    return n;
  }

  static constexpr int kW = 400;
  static constexpr int kH = 200;
  std::unique_ptr<Survey> survey;
  ViewState view;
};

TEST_F(PlotTest, GroundLineIsBlueAtTheTransformedPoints) {
  Set({{0, 0, 10}, {0, 40, 10}, {48, 50, 0}, {0, 60, 10}, {0, 100, 10}});
  survey->section(1).l_offset = 3;  // drawn with the section's offset
  const QImage image = Render();
  const PlotTransform t = Transform();
  // The middle of the flat stretch from L 0 to 40 at H 10.
  EXPECT_EQ(image.pixelColor(t.X(23), t.Y(10)), QColor(0, 0, 255));
  // The deepest point and a point of the descending segment.
  EXPECT_EQ(image.pixelColor(t.X(53), t.Y(0)), QColor(0, 0, 255));
  // Nothing blue where the offset-free line would be.
  EXPECT_NE(image.pixelColor(t.X(50) - 1, t.Y(0)), QColor(0, 0, 255));
  // Grey background and the black border.
  EXPECT_EQ(image.pixelColor(kW / 2, kH - 5), QColor(224, 224, 224));
  EXPECT_EQ(image.pixelColor(0, kH / 2), QColor(0, 0, 0));
}

TEST_F(PlotTest, GreenTickAboveALegendMark) {
  // A flat bed around the deepest point, so that no blue line passes above it.
  Set({{0, 0, 10}, {0, 40, 2}, {48, 50, 2}, {0, 60, 2}, {0, 100, 10}});
  const QImage image = Render();
  const PlotTransform t = Transform();
  const int x = t.X(50);
  const int y = t.Y(2);
  for (int dy = 1; dy <= 3; ++dy) EXPECT_EQ(image.pixelColor(x, y - dy), QColor(0, 255, 0)) << dy;
  // No tick above a plain point.
  EXPECT_NE(image.pixelColor(t.X(100) - 1, t.Y(10) - 4), QColor(0, 255, 0));
}

// At a levee shoulder the points lie a pixel apart: each label keeps all its
// (black) pixels, as if it were written alone, rather than being overwritten by the
// opaque box of its neighbour. The same for the boundary labels at the top.
TEST_F(PlotTest, NeighbouringLabelsDoNotOverwriteEachOther) {
  struct Case {
    int left, right;  // the codes of two points 0.2 m apart
  };
  for (const Case& c : {Case{33, 1}, Case{3, 24}, Case{61, 62}}) {
    SCOPED_TRACE(c.left);
    const QRect all(1, 1, kW - 2, kH - 2);
    auto black = [&](int left, int right) {
      Set({{0, 0, 10}, {left, 50, 15}, {right, 50.2f, 15}, {48, 60, 5}, {0, 100, 10}});
      return Count(Render(), QColor(0, 0, 0), all);
    };
    const int alone_left = black(c.left, 0);
    const int alone_right = black(0, c.right);
    ASSERT_GT(alone_left, 0);
    ASSERT_GT(alone_right, 0);
    // The label of the deepest bed is in every picture, once.
    const int deepest = black(0, 0);
    EXPECT_EQ(black(c.left, c.right) - deepest, (alone_left - deepest) + (alone_right - deepest));
  }
}

TEST_F(PlotTest, ASingleBoundaryDrawsBothTreeLinesToWhereTheGroundRises) {
  Set({{0, 0, 10}, {0, 20, 6}, {61, 50, 2}, {0, 80, 6}, {0, 100, 10}});
  Section& s = survey->section(1);
  s.division[0] = 1;
  s.division[1] = 3;
  s.boundary[1][kTreeHeightLeft] = 5;
  s.boundary[1][kTreeHeightRight] = 7;
  ComputeTreeLineLimits(s);  // left limit 2, right limit 5 (the last point)
  const QImage image = Render();
  const PlotTransform t = Transform();
  const QColor green(0, 255, 0);
  // Left: at H 5 from the boundary to L 27.5, where the ground between points 2 and 3
  // comes down through the tree height.
  EXPECT_EQ(image.pixelColor(t.X(40), t.Y(5)), green);
  EXPECT_EQ(image.pixelColor(t.X(28.5f), t.Y(5)), green);
  EXPECT_NE(image.pixelColor(t.X(25), t.Y(5)), green);
  // Right: at H 7 from the boundary to the last point.
  EXPECT_EQ(image.pixelColor(t.X(60), t.Y(7)), green);
  EXPECT_EQ(image.pixelColor(t.X(98), t.Y(7)), green);
  // The full-height mark of the boundary.
  EXPECT_EQ(image.pixelColor(t.X(50), kH / 2), green);
}

TEST_F(PlotTest, RedWarningOnlyWithTheLoadError) {
  Set({{0, 0, 10}, {48, 50, 0}, {0, 100, 10}});
  const QRect band(5, 5, kW - 10, 14);
  EXPECT_EQ(Count(Render(), QColor(255, 0, 0), band), 0);
  survey->load_error = true;
  EXPECT_GT(Count(Render(), QColor(255, 0, 0), band), 50);
}

TEST_F(PlotTest, OverlaysAreRedAndUnderTheSection) {
  Set({{0, 0, 10}, {48, 50, 0}, {0, 100, 10}});
  Section& overlay = view.overlays.section(1);
  overlay.header.point_count = 2;
  overlay.points[1] = {0, 0, 5};
  overlay.points[2] = {0, 100, 5};
  view.overlays.count = 1;
  view.overlays.active = true;
  const QImage image = Render();
  const PlotTransform t = Transform();
  EXPECT_EQ(image.pixelColor(t.X(80), t.Y(5)), QColor(255, 0, 0));
  // Where the two lines cross the section's blue wins (L 25 at H 5).
  EXPECT_GT(Count(image, QColor(0, 0, 255), QRect(t.X(25) - 2, t.Y(5), 5, 1)), 0);
  EXPECT_EQ(Count(image, QColor(255, 0, 0), QRect(t.X(25) - 2, t.Y(5), 5, 1)), 4);
}

// Three years overlaid: each in its own colour, listed with its file and survey
// date at the bottom left, the year without this KP listed as missing; a line
// that leaves the picture is marked with a dot in its colour where it does.
TEST_F(PlotTest, EachOverlaidYearInItsColourWithALegendAndItsExitsMarked) {
  Set({{0, 0, 10}, {48, 50, 0}, {0, 100, 10}});
  const struct {
    const char* path;
    int date;
    std::vector<SurveyPoint> points;
  } years[] = {
      {"/data/H20.csv", 20080601, {{0, 0, 5}, {0, 100, 5}}},
      // Wider than the section: leaves the picture left and right.
      {"/data/H25.csv", 20130601, {{0, -30, 8}, {0, 130, 8}}},
      {"/data/H30.csv", 0, {}},  // no section at this KP
  };
  int n = 0;
  for (const auto& year : years) {
    ++n;
    Section& overlay = view.overlays.section(n);
    overlay.header.survey_date = year.date;
    overlay.header.point_count = static_cast<int>(year.points.size());
    for (size_t k = 0; k < year.points.size(); ++k) overlay.points[k + 1] = year.points[k];
    view.overlays.paths[static_cast<size_t>(n)] = year.path;
  }
  view.overlays.count = 3;
  view.overlays.active = true;

  const PlotModel model = ScreenPlotModel(*survey, view);
  ASSERT_EQ(model.overlays.size(), 2u);
  EXPECT_EQ(Cp932ToUtf8(model.overlays[0].name), "H20.csv（2008/06/01）");
  EXPECT_EQ(model.overlays[1].slot, 2);
  EXPECT_EQ(model.overlays_without_kp, std::vector<std::string>{"H30.csv"});

  const QImage image = Render();
  const PlotTransform t = Transform();
  const QColor second(0, 130, 0);
  EXPECT_EQ(image.pixelColor(t.X(80), t.Y(5)), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(t.X(80), t.Y(8)), second);
  // The dots on the left and right borders at H 8.
  EXPECT_GT(Count(image, second, QRect(0, t.Y(8) - 3, 4, 7)), 4);
  EXPECT_GT(Count(image, second, QRect(kW - 4, t.Y(8) - 3, 4, 7)), 4);
  // The legend's box at the bottom left: samples of both colours, the missing
  // year's text in grey.
  const QRect legend(0, kH / 2, kW / 2, kH / 2);
  EXPECT_GT(Count(image, QColor(255, 0, 0), legend), 10);
  EXPECT_GT(Count(image, second, legend), 10);
  EXPECT_GT(Count(image, QColor(110, 110, 110), legend), 10);
}

TEST_F(PlotTest, DegenerateSectionsDrawOnlyTheBackground) {
  for (auto points :
       {std::initializer_list<P>{{1, 5, 10}}, std::initializer_list<P>{{0, 0, 10}, {48, 10, 10}}}) {
    Set(points);
    const QImage image = Render();
    const QRect inside(1, 1, kW - 2, kH - 2);
    EXPECT_EQ(Count(image, QColor(224, 224, 224), inside), inside.width() * inside.height());
  }
}

}  // namespace
}  // namespace kawax::view

namespace kawax::view {
namespace {

// After a comparison the other year's section of the KP is drawn over the open
// one, the fill (open ground above) and cut (below) shaded in two colours, and
// nothing is shaded outside the length both lines cover.
TEST_F(PlotTest, ComparedSectionShadesFillAndCut) {
  // The open section: its bed 2 m higher left of L 50, 2 m lower right of it, as
  // a line from H 2 to H -2 crossing the older flat bed at 0.
  Set({{0, 0, 10}, {0, 10, 2}, {48, 50, 0}, {0, 90, -2}, {0, 100, 10}});
  auto older = std::shared_ptr<Survey>(MakeSurvey());
  Section& o = older->section(1);
  const SurveyPoint points[] = {{0, 0, 10}, {0, 10, 0}, {48, 50, 0}, {0, 90, 0}, {0, 100, 10}};
  int k = 0;
  for (const SurveyPoint& p : points) o.points[static_cast<size_t>(++k)] = p;
  o.header.point_count = k;
  older->section_count = 1;
  auto compared = std::make_shared<ComparedSurveys>();
  compared->surveys.push_back(older);
  compared->names.push_back("h30.csv");
  view.compared = compared;

  const QImage image = Render();
  const PlotTransform t = Transform();
  const QColor fill = image.pixelColor(t.X(20), t.Y(0.6f));  // open 1.5 m above at L 20
  const QColor cut = image.pixelColor(t.X(80), t.Y(-0.6f));  // open 1.5 m below at L 80
  EXPECT_GT(fill.red(), fill.blue() + 60) << fill.name().toStdString();
  EXPECT_GT(cut.blue(), cut.red() + 60) << cut.name().toStdString();
  // Below both lines: the plain background.
  EXPECT_EQ(image.pixelColor(t.X(20), t.Y(-1.5f)), kPlotBackground);

  view.compared.reset();
  EXPECT_EQ(Render().pixelColor(t.X(20), t.Y(0.6f)), kPlotBackground);
}

}  // namespace
}  // namespace kawax::view
