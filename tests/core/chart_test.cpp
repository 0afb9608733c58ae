// The chart description's axis arithmetic: nice steps, ticks inside a range,
// ranges widened to ticks, labels, and ranges that leave missing values out.
#include "compute/output/chart.h"

#include <gtest/gtest.h>

namespace kawax::chart {
namespace {

TEST(ChartAxisTest, NiceStepIsTheSmallestOneTwoOrFiveAtLeastTheGivenStep) {
  const struct {
    double at_least, step;
  } cases[] = {{1, 1},  {1.01, 2},    {0.3 / 3, 0.1},    {0.3, 0.5}, {4.2, 5},
               {7, 10}, {1234, 2000}, {0.00021, 0.0005}, {0, 1}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(NiceStep(c.at_least), c.step) << c.at_least;
}

TEST(ChartAxisTest, TicksAreTheMultiplesOfTheStepInsideTheRange) {
  const struct {
    double low, high, step;
    double first;
    int count, decimals;
  } cases[] = {{-0.05, 0.95, 0.2, 0, 5, 1},
               {100, 107.4, 0.5, 100, 15, 1},
               {0, 9600, 1000, 0, 10, 0},
               {-3.7, -1.2, 0.25, -3.5, 10, 2},
               {0.31, 0.39, 0.5, 0.5, 0, 1}};
  for (const auto& c : cases) {
    const Ticks t = TicksAt(c.low, c.high, c.step);
    EXPECT_NEAR(t.first, c.first, 1e-12) << c.low;
    EXPECT_EQ(t.count, c.count) << c.low;
    EXPECT_EQ(t.decimals, c.decimals) << c.low;
  }
}

TEST(ChartAxisTest, RangesAndLabels) {
  Range r;
  r.Add(101.3);
  r.Add(107.9);
  r = RoundedRange(r, 6);
  EXPECT_DOUBLE_EQ(r.low, 100);
  EXPECT_DOUBLE_EQ(r.high, 108);
  // One value alone still gets a width.
  Range one;
  one.Add(5);
  one = RoundedRange(one, 6);
  EXPECT_LT(one.low, 5);
  EXPECT_GT(one.high, 5);

  EXPECT_EQ(TickLabel(-0.0000001, 2), "0.00");
  EXPECT_EQ(TickLabel(-1.5, 1), "-1.5");
  EXPECT_EQ(TickLabel(9600, 0), "9600");

  Chart chart;
  chart.series.push_back(
      {"a", {}, DashStyle::kSolid, 1, Marker::kNone, {{0, 1}, {5, kMissing}, {2, 3}}});
  const Range x = XRange(chart), y = YRange(chart);
  EXPECT_DOUBLE_EQ(x.high, 2);  // the point without a value is left out
  EXPECT_DOUBLE_EQ(y.low, 1);
  EXPECT_DOUBLE_EQ(y.high, 3);
}

// The readout under the mouse: the drawn point nearest the mouse within the
// tolerance, every named series that has a value at that x, and nothing for a
// missing value or beyond the tolerance.
TEST(ChartReadingTest, ValuesOfTheNearestPointWithinTheTolerance) {
  Chart chart;
  chart.x_label = "KP";
  auto series = [](const char* name, std::vector<Point> points, Axis axis = Axis::kLeft) {
    Series s;
    s.name = name;
    s.points = std::move(points);
    s.axis = axis;
    return s;
  };
  chart.series.push_back(series("bed", {{0.0, 5.0}, {0.2, kMissing}, {0.4, 5.4}}));
  chart.series.push_back(series("level", {{0.0, 9.0}, {0.2, 9.2004}, {0.4, 9.4}}));
  chart.series.push_back(series("", {{0.2, 1.0}}));  // unnamed: drawn, not read out
  chart.series.push_back(series("slope", {{0.2, 0.00012345678}}, Axis::kRight));

  const struct {
    double x, tolerance;
    std::optional<std::string> text;
  } cases[] = {
      {0.0, 0.05, "KP  0.000\nbed  5.000\nlevel  9.000"},
      // Nearer to 0.2 than to 0.4; the bed has no value there.
      {0.27, 0.1, "KP  0.200\nlevel  9.200\nslope  0.0001235"},
      {0.33, 0.1, "KP  0.400\nbed  5.400\nlevel  9.400"},
      {0.1, 0.05, std::nullopt},  // halfway between sections, beyond the tolerance
      {-1, 0.5, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadingAt(chart, c.x, c.tolerance), c.text) << c.x;
  EXPECT_EQ(ReadingAt(Chart{}, 0, 1), std::nullopt);
}

}  // namespace
}  // namespace kawax::chart
