// The profile charts as pictures and files: the computed water line above the bed
// at every section, × where the level reaches the bank, no line across a section
// without a value; a second axis and a shaded band; and the batch tool's PNG, SVG
// and PDF.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <cmath>
#include <functional>

#include "compute/hydraulics/nonuniform_flow.h"
#include "compute/output/flow_profile.h"
#include "compute/output/survey_profile.h"
#include "formats/native_file.h"
#include "small_river.h"
#include "view/chart_painter.h"

namespace kawax::view {
namespace {

// Used both to render the picture and to lay out the chart, so the two sizes must agree for
// layout.Map to land on the rendered pixels.
constexpr int kWidth = 800;
constexpr int kHeight = 420;

// Each channel must differ by strictly less than the tolerance, and alpha is ignored. For example,
// (0, 100, 200) against the water line's (0, 90, 220) with 45 differs by 0, 10 and 20, so it
// passes.
bool Near(const QColor& c, int r, int g, int b, int tolerance) {
  return std::abs(c.red() - r) < tolerance && std::abs(c.green() - g) < tolerance &&
         std::abs(c.blue() - b) < tolerance;
}
bool IsWaterLine(const QColor& c) { return Near(c, 0, 90, 220, 45); }
bool IsBed(const QColor& c) { return Near(c, 139, 90, 43, 40); }
// This is a threshold rather than a Near test, so any strongly saturated red counts, whatever its
// exact shade.
bool IsCross(const QColor& c) { return c.red() > 170 && c.green() < 70 && c.blue() < 70; }

// The rows of pixel column x inside the plot and outside the legend whose colour
// passes `is`.
std::vector<int> RowsIn(const QImage& image, const ChartLayout& layout, double x,
                        const std::function<bool(const QColor&)>& is) {
  std::vector<int> rows;
  // The fractional x from layout.Map is rounded to the nearest whole pixel column.
  const int px = static_cast<int>(std::lround(x));
  // Scans from two rows below the plot's top to just above its bottom, so the plot's edges are
  // left out. Rows come out in ascending y, so front() is the highest pixel on screen and back()
  // the lowest.
  for (int y = static_cast<int>(layout.plot.top()) + 2; y < layout.plot.bottom() - 1; ++y) {
    // Legend swatches use the same colours as the lines, so they would otherwise be counted in any
    // column that crosses the legend.
    if (layout.legend.contains(QPointF(px, y))) continue;
    if (is(image.pixelColor(px, y))) rows.push_back(y);
  }
  return rows;
}

// Counts the pixels passing `is` in a square of side 2 * half + 1 around `at`: with half 6 that is
// 13 x 13 = 169 pixels. Coordinates are truncated to int, and pixels off the image are skipped.
int CountAround(const QImage& image, QPointF at, int half,
                const std::function<bool(const QColor&)>& is) {
  int count = 0;
  for (int y = static_cast<int>(at.y()) - half; y <= static_cast<int>(at.y()) + half; ++y) {
    for (int x = static_cast<int>(at.x()) - half; x <= static_cast<int>(at.x()) + half; ++x) {
      if (image.rect().contains(x, y) && is(image.pixelColor(x, y))) ++count;
    }
  }
  return count;
}

TEST(ProfilePicture, WaterAboveTheBedAndCrossWhereTheBankIsReached) {
  auto survey = MakeSurvey();
  testing::FillSmallRiver(*survey);
  SectionRoughness roughness;
  // Every section gets the same roughness of 0.03.
  roughness.fill(0.03f);
  const StandardStepResult result =
      StandardStepTable(*survey, {0.0f, testing::SmallRiverBed(1) + 2.0f, 100.0f}, roughness);
  // One row per section, six in all.
  ASSERT_EQ(result.rows.size(), static_cast<size_t>(testing::kSmallRiverSections));
  const chart::Chart chart = StandardStepChart(*survey, result, "t");
  const QImage image = RenderChartImage(chart, kWidth, kHeight);
  const ChartLayout layout = LayOutChart(chart, QRectF(0, 0, kWidth, kHeight), ChartFont());

  for (const StandardStepRow& row : result.rows) {
    SCOPED_TRACE(row.kp);
    // Three pixels aside: inside the flat caps at the ends, beside the × marker.
    const double x = layout.Map(row.kp, 0).x();
    // Section 6 at KP 1.0 is the right end of the line, so a column 3 pixels further right would
    // miss it; that section alone looks 3 pixels to the left.
    const double column = row.section == testing::kSmallRiverSections ? x - 3 : x + 3;
    const std::vector<int> water = RowsIn(image, layout, column, IsWaterLine);
    const std::vector<int> bed = RowsIn(image, layout, column, IsBed);
    ASSERT_FALSE(water.empty());
    ASSERT_FALSE(bed.empty());
    // Screen y grows downward, so the water line's lowest pixel lying above the bed's highest
    // pixel means the whole water line is drawn above the bed in that column.
    EXPECT_LT(water.back(), bed.front());

    const QPointF at = layout.Map(row.kp, row.level);
    // kLowBankSection is section 4 at KP 0.6, whose shoulders stand only 1.5 m above its bed.
    if (row.section == testing::kLowBankSection) {
      ASSERT_FALSE(row.WithinBanks());  // the level is the bank height
      // More than 8 of the 169 pixels around the level must be marker red.
      EXPECT_GT(CountAround(image, at, 6, IsCross), 8);
    } else {
      EXPECT_TRUE(row.WithinBanks());
      EXPECT_EQ(CountAround(image, at, 6, IsCross), 0);
    }
  }
}

TEST(ProfilePicture, NoLineAcrossASectionWithoutDeepestBed) {
  auto survey = MakeSurvey();
  testing::FillSmallRiver(*survey);
  // In FillSmallRiver, points[4] is the one point coded 48 at offset 28. Clearing its legend
  // leaves section 3 (KP 0.2 × (3 − 1) = 0.4) with no point so coded.
  survey->section(3).points[4].legend = 0;  // KP 0.4 loses its deepest bed
  const chart::Chart chart = SurveyProfileChart(ComputeSurveyProfile(*survey, nullptr), "t");
  const QImage image = RenderChartImage(chart, kWidth, kHeight);
  const ChartLayout layout = LayOutChart(chart, QRectF(0, 0, kWidth, kHeight), ChartFont());
  // Counts bed-coloured pixels in the column of the given KP.
  const auto bed_at = [&](double kp) {
    return RowsIn(image, layout, layout.Map(kp, 0).x(), IsBed).size();
  };
  // KP 0.1 lies between sections at 0.0 and 0.2, and 0.7 between 0.6 and 0.8, so the bed line runs
  // on both sides of the gap.
  EXPECT_GT(bed_at(0.1), 0u);
  EXPECT_GT(bed_at(0.7), 0u);
  // Neither a segment from KP 0.2 to 0.6 nor one down to 0 m at KP 0.4.
  for (const double kp : {0.25, 0.3, 0.4, 0.5, 0.55}) EXPECT_EQ(bed_at(kp), 0u) << kp;
}

TEST(ProfilePicture, SecondAxisBandAndLoneValues) {
  chart::Chart chart;
  chart::Band band;
  band.colour = {0, 0, 255};
  // Full opacity keeps shaded pixels at the pure band colour, so Near with tolerance 30 finds
  // them.
  band.opacity = 255;
  // The point at x = 2 has a missing third value, so the band is not shaded there; this is checked
  // below at (2, 1.5).
  band.points = {{0, 1, 2}, {1, 1, 2}, {2, 1, chart::kMissing}, {3, 1, 2}, {4, 1, 2}};
  chart.bands.push_back(band);
  chart::Series lone;
  lone.colour = {0, 160, 0};
  // The only value, y = 3 at x = 2, lies between missing points, so no segment can join it to a
  // neighbour.
  lone.points = {{0, chart::kMissing}, {2, 3}, {3, chart::kMissing}};
  chart.series.push_back(lone);
  chart::Series slope;
  slope.name = "slope";
  // Values of 0.0001 to 0.0009 on the right axis need a range of their own, separate from the left
  // axis's 1 to 3.
  slope.axis = chart::Axis::kRight;
  slope.points = {{0, 0.0001}, {4, 0.0009}};
  chart.series.push_back(slope);
  chart.y2_label = "slope";

  const QRectF area(0, 0, kWidth, kHeight);
  const ChartLayout layout = LayOutChart(chart, area, ChartFont());
  // The right axis has its own ticks, inside the picture and apart.
  ASSERT_GE(layout.y2_label_rects.size(), 2u);
  // Each label must lie inside the picture and right of the plot, and must not overlap the label
  // before it.
  for (size_t i = 0; i < layout.y2_label_rects.size(); ++i) {
    EXPECT_TRUE(area.contains(layout.y2_label_rects[i]));
    EXPECT_GT(layout.y2_label_rects[i].left(), layout.plot.right());
    if (i > 0) {
      EXPECT_FALSE(layout.y2_label_rects[i].intersects(layout.y2_label_rects[i - 1]));
    }
  }
  // The right axis range must cover both slope values.
  EXPECT_LE(layout.y2.low, 0.0001);
  EXPECT_GE(layout.y2.high, 0.0009);

  const QImage image = RenderChartImage(chart, kWidth, kHeight);
  const auto blue = [](const QColor& c) { return Near(c, 0, 0, 255, 30); };
  const auto green = [](const QColor& c) { return Near(c, 0, 160, 0, 40); };
  // The 7 x 7 square holds 49 pixels; more than 40 blue ones means (0.5, 1.5), mid-band, is
  // filled.
  EXPECT_GT(CountAround(image, layout.Map(0.5, 1.5), 3, blue), 40);
  EXPECT_EQ(CountAround(image, layout.Map(2.0, 1.5), 3, blue), 0);   // the band breaks
  EXPECT_GT(CountAround(image, layout.Map(2.0, 3.0), 2, green), 4);  // a value between gaps
}

// The batch tool writes every format at the size asked for.
class ProfileCommand : public ::testing::Test {
 protected:
  // Waits up to 60 s and returns -1 on a timeout. Otherwise it keeps the tool's standard error in
  // `errors` for failure messages and returns its exit code.
  int Run(const QStringList& args) {
    QProcess cli;
    cli.start(QStringLiteral(KAWAX_CLI), args);
    if (!cli.waitForFinished(60000)) return -1;
    errors = QString::fromUtf8(cli.readAllStandardError());
    return cli.exitCode();
  }
  // An output that cannot be opened reads as an empty array, so the checks after it fail instead
  // of the test crashing.
  QByteArray Read(const QString& name) {
    QFile f(dir.filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QString Path(const QString& name) { return dir.filePath(name); }

  // Each test gets its own temporary directory, which is removed with the fixture.
  QTemporaryDir dir;
  QString errors;
  const QString sample = QStringLiteral(KAWAX_SAMPLES "/sample.csv");
  const QString supp = QStringLiteral(KAWAX_SAMPLES "/sample_supp.csv");
};

TEST_F(ProfileCommand, WritesPngSvgAndPdfAtTheSizeAsked) {
  ASSERT_EQ(Run({"profile", "--supp", supp, "--size", "640x360", "-o", Path("p.png"), sample}), 0)
      << errors.toStdString();
  const QImage png = QImage::fromData(Read("p.png"), "PNG");
  EXPECT_EQ(png.size(), QSize(640, 360));

  ASSERT_EQ(Run({"profile", "--supp", supp, "--size", "640x360", "-o", Path("p.svg"), sample}), 0);
  QSvgRenderer svg(Read("p.svg"));
  EXPECT_TRUE(svg.isValid());
  // The SVG's view box carries the requested pixel size.
  EXPECT_EQ(svg.viewBox(), QRect(0, 0, 640, 360));

  ASSERT_EQ(Run({"profile", "-o", Path("p.pdf"), sample}), 0);
  const QByteArray pdf = Read("p.pdf");
  EXPECT_TRUE(pdf.startsWith("%PDF-"));
  EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
  // One page of 1200 x 600 pixels at 96 an inch: 900 x 450 points.
  const QString text = QString::fromLatin1(pdf);
  const QRegularExpressionMatch box =
      QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(text);
  ASSERT_TRUE(box.hasMatch());
  // 1200 × 72 / 96 = 900 and 600 × 72 / 96 = 450.
  EXPECT_DOUBLE_EQ(box.captured(1).toDouble(), 900);
  EXPECT_DOUBLE_EQ(box.captured(2).toDouble(), 450);
  // The negative lookahead leaves out "/Type /Pages", so only page objects are counted and there
  // must be exactly one.
  EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("/Type /Page(?!s)"))), 1);

  // The same survey profile the core computes, drawn the same way.
  Document document;
  std::string message;
  // Loads the same sample file the tool reads, so both pictures come from the same survey.
  ASSERT_TRUE(LoadNativeFile(sample.toStdString(), document, message));
  const chart::Chart chart = SurveyProfileChart(ComputeSurveyProfile(document.survey(), nullptr),
                                                SurveyProfileTitle(sample.toStdString(), ""));
  // No --size this time, so the tool draws at 1200 x 600, matching the RenderChartImage call
  // below.
  ASSERT_EQ(Run({"profile", "-o", Path("q.png"), sample}), 0);
  // Converting to RGB32 makes the comparison one of pixels; any difference in drawing fails it.
  EXPECT_TRUE(QImage::fromData(Read("q.png"), "PNG").convertToFormat(QImage::Format_RGB32) ==
              RenderChartImage(chart, 1200, 600));
}

TEST_F(ProfileCommand, FlowCommandsDrawTheirProfileBesideTheTable) {
  // --chart takes the picture's path and -o the table's, so one run writes both files.
  ASSERT_EQ(Run({"nonuniform", "--kp", "0", "--level", "9", "--q", "300", "--supp", supp, "--chart",
                 Path("n.svg"), "-o", Path("n.txt"), sample}),
            0)
      << errors.toStdString();
  EXPECT_TRUE(QSvgRenderer(Read("n.svg")).isValid());
  EXPECT_TRUE(Read("n.txt").startsWith("\x97\xac\x97\xca"));  // 流量 in cp932
  // quasi2d with no --supp, writing a PNG chart.
  ASSERT_EQ(Run({"quasi2d", "--kp", "0", "--level", "10", "--q", "300", "--chart", Path("q.png"),
                 "-o", Path("q.txt"), sample}),
            0);
  EXPECT_FALSE(QImage::fromData(Read("q.png"), "PNG").isNull());
  EXPECT_FALSE(Read("q.txt").isEmpty());
}

TEST_F(ProfileCommand, RefusesUnknownFormatsAndUnreadableFiles) {
  // Exit code 2 rejects the arguments themselves, here an extension other than png, svg or pdf.
  EXPECT_EQ(Run({"profile", "-o", Path("p.gif"), sample}), 2);
  EXPECT_TRUE(errors.contains(QStringLiteral(".png, .svg or .pdf")));
  EXPECT_EQ(
      Run({"nonuniform", "--kp", "0", "--level", "9", "--q", "300", "--chart", Path("n"), sample}),
      2);
  // A zero width is rejected as an argument.
  EXPECT_EQ(Run({"profile", "--size", "0x5", "-o", Path("p.png"), sample}), 2);
  // Exit code 1 is for files: an unreadable --supp file fails and is named in the errors.
  EXPECT_EQ(Run({"profile", "--supp", Path("missing.csv"), "-o", Path("p.png"), sample}), 1);
  EXPECT_TRUE(errors.contains(QStringLiteral("missing.csv")));
  // An output folder that does not exist also gives 1.
  EXPECT_EQ(Run({"profile", "-o", dir.path() + "/no/such/folder/p.png", sample}), 1);
  // None of the failed runs above left p.png behind.
  EXPECT_FALSE(QFile::exists(Path("p.png")));
}

}  // namespace
}  // namespace kawax::view
