// Charts drawn with QPainter: tick labels that never overlap whatever the range and
// size, and a missing value that breaks the line instead of dropping it to zero.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cmath>

#include "view/chart_painter.h"

namespace kawax::view {
namespace {

chart::Series Series(std::vector<chart::Point> points, chart::Colour colour = {200, 0, 0}) {
  chart::Series s;
  s.name = "level";
  s.colour = colour;
  s.points = std::move(points);
  return s;
}

void ExpectApart(const std::vector<QRectF>& rects, const QRectF& area, const char* axis) {
  EXPECT_GE(rects.size(), 2u) << axis;
  for (size_t i = 0; i < rects.size(); ++i) {
    EXPECT_TRUE(area.contains(rects[i])) << axis << " label " << i;
    for (size_t j = i + 1; j < rects.size(); ++j) {
      EXPECT_FALSE(rects[i].intersects(rects[j])) << axis << " labels " << i << " and " << j;
    }
  }
}

TEST(ChartTest, TickLabelsNeverOverlap) {
  struct Case {
    double x_low, x_high, y_low, y_high;
    int width, height;
  };
  const Case cases[] = {
      {0, 9600, 100, 108, 900, 500},    // a profile in metres
      {0, 97.8, 2.5, 31.7, 1600, 600},  // 490 sections, KP in km
      {0, 97.8, 2.5, 31.7, 320, 200},   // the same squeezed
      {-1234567, 7654321, -0.002, 0.003, 700, 400},
      {12.3, 12.3005, 1e6, 1e6 + 1, 500, 300},
  };
  const QFont font = ChartFont();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x_high);
    chart::Chart chart;
    chart.series.push_back(Series({{c.x_low, c.y_low}, {c.x_high, c.y_high}}));
    const QRectF area(0, 0, c.width, c.height);
    const ChartLayout layout = LayOutChart(chart, area, font);
    ExpectApart(layout.x_label_rects, area, "x");
    ExpectApart(layout.y_label_rects, area, "y");
    EXPECT_TRUE(layout.plot.contains(layout.legend));
  }
}

TEST(ChartTest, MissingValueBreaksTheLine) {
  chart::Chart chart;
  chart.series.push_back(
      Series({{0, 1}, {1, 1}, {2, chart::kMissing}, {3, 1}, {4, 1}, {5, 0}}, {200, 0, 0}));
  const int width = 600, height = 300;
  const QImage image = RenderChartImage(chart, width, height);
  const ChartLayout layout = LayOutChart(chart, QRectF(0, 0, width, height), ChartFont());
  auto red_in_column = [&](double x) {
    const int px = static_cast<int>(std::lround(layout.Map(x, 0).x()));
    int red = 0;
    for (int y = static_cast<int>(layout.plot.top()) + 1;
         y < static_cast<int>(layout.plot.bottom()); ++y) {
      const QColor c = image.pixelColor(px, y);
      if (c.red() > 150 && c.green() < 100 && c.blue() < 100) ++red;
    }
    return red;
  };
  EXPECT_GT(red_in_column(0.5), 0);
  EXPECT_GT(red_in_column(3.5), 0);
  // Nothing across the gap, and no line down to 0 at the missing point.
  EXPECT_EQ(red_in_column(1.5), 0);
  EXPECT_EQ(red_in_column(2.0), 0);
  EXPECT_EQ(red_in_column(2.5), 0);
}

}  // namespace
}  // namespace kawax::view
