// Printing: four sections a page, red header values where the checks fail, and the
// screen's section and point kept.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include "session/display_range.h"
#include "formats/native_file.h"
#include "modal_closer.h"
#include "ui/qt_user_interface.h"
#include "view/print_pages.h"

namespace kawax::view {
namespace {

const QString kSample = QStringLiteral(KAWAX_SAMPLES "/sample.csv");
constexpr int kW = 600, kH = 850;

TEST(Printing, FourSectionsAPageRoundedUp) {
  const int cases[][2] = {{0, 0}, {1, 1}, {4, 1}, {5, 2}, {8, 2}, {9, 3}, {490, 123}};
  for (const auto& c : cases) EXPECT_EQ(PrintPageCount(c[0]), c[1]) << c[0];
}

class PrintPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string message;
    ASSERT_TRUE(LoadNativeFile(kSample.toStdString(), document, message)) << message;
  }
  QImage Print(int page) {
    QImage image(kW, kH, QImage::Format_RGB32);
    image.setDotsPerMeterX(3000);  // about 75 dpi
    image.setDotsPerMeterY(3000);
    image.fill(Qt::white);
    QPainter painter(&image);
    PrintPage(painter, image.rect(), page, QStringLiteral("sample.csv"), document, view, ui,
              nullptr);
    return image;
  }
  // Rows of the page holding a colour.
  std::vector<int> Rows(const QImage& image, QColor colour) {
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) == colour) {
          rows.push_back(y);
          break;
        }
      }
    }
    return rows;
  }

  testing::ModalCloser closer;
  Document document;
  ViewState view;
  ui::QtUserInterface ui{nullptr};
};

TEST_F(PrintPageTest, LastPageHoldsTheRemainingSectionsAndTheViewComesBack) {
  document.survey().section_count = 9;
  view.current.section = 2;
  ResetDisplayRange(document.survey(), view);
  view.current.point = 5;
  // The user has zoomed and panned: printing leaves the screen as it was.
  view.plot.range.l_min = 12.5f;
  view.plot.range.l_max = 30.25f;
  view.plot.zoomed = true;
  view.plot.pan_x = 40;
  view.plot.pan_y = -7;
  const PlotState before = view.plot;
  const SectionAnalysis analysis = view.analysis;
  const QImage page = Print(3);
  EXPECT_EQ(view.current.section, 2);
  EXPECT_EQ(view.current.point, 5);
  EXPECT_EQ(view.plot.range.l_min, before.range.l_min);
  EXPECT_EQ(view.plot.range.l_max, before.range.l_max);
  EXPECT_EQ(view.plot.range.h_min, before.range.h_min);
  EXPECT_EQ(view.plot.range.h_max, before.range.h_max);
  EXPECT_EQ(view.plot.scale.l_min, before.scale.l_min);
  EXPECT_EQ(view.plot.scale.h_length, before.scale.h_length);
  EXPECT_TRUE(view.plot.zoomed);
  EXPECT_EQ(view.plot.pan_x, 40);
  EXPECT_EQ(view.plot.pan_y, -7);
  EXPECT_EQ(view.analysis.deepest, analysis.deepest);
  EXPECT_EQ(view.analysis.header_flags, analysis.header_flags);
  // One band of grey plot: section 9 alone, in the first quarter of the page.
  const std::vector<int> grey = Rows(page, QColor(224, 224, 224));
  ASSERT_FALSE(grey.empty());
  const int top = kH / 15;
  const int band = (kH - kH / 40 - top) / 4;
  EXPECT_GE(grey.front(), top);
  EXPECT_LT(grey.back(), top + band);
}

// Printing shows no message per section: the caller gathers them into one.
TEST_F(PrintPageTest, SectionsWithoutADeepestBedPrintWithoutAMessageEach) {
  for (int s : {1, 2}) {
    Section& section = document.survey().section(s);
    for (int k = 1; k <= section.header.point_count; ++k) {
      if (section.points[static_cast<size_t>(k)].legend == 48) {
        section.points[static_cast<size_t>(k)].legend = 0;
      }
    }
  }
  view.current.section = 1;
  ResetDisplayRange(document.survey(), view);
  Print(1);
  QApplication::processEvents();
  EXPECT_TRUE(closer.texts.isEmpty()) << closer.texts.join(QLatin1Char('|')).toStdString();
  EXPECT_NE(MissingDeepestBedsMessage(document.survey()).find("2"), std::string::npos);
}

TEST_F(PrintPageTest, OnlyMismatchingHeaderHeightsAreRed) {
  view.current.section = 1;
  ResetDisplayRange(document.survey(), view);
  // Section 4 of the sample has a left inland height of 0 although its legend-28
  // points give one; sections 1 to 3 agree with their points.
  const std::vector<int> red = Rows(Print(1), QColor(255, 0, 0));
  ASSERT_FALSE(red.empty());
  const int top = kH / 15;
  const int band = (kH - kH / 40 - top) / 4;
  EXPECT_GT(red.front(), top + 3 * band);
  EXPECT_LT(red.back(), top + 4 * band);
}

TEST(PrintCommand, WritesAPdfOfEverySection) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("s.pdf"));
  QProcess cli;
  cli.start(QStringLiteral(KAWAX_CLI), {"print", "-o", pdf, kSample});
  ASSERT_TRUE(cli.waitForFinished(60000));
  EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(
      bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "),
      8);  // 31 sections
}

}  // namespace
}  // namespace kawax::view
